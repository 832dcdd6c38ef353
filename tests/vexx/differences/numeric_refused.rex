numeric digits 20
