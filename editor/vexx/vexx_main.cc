// The stand-alone runner: vexx FILE [argument].
int main() { return 0; }
