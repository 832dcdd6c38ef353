say --5
