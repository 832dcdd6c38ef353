// The plain loop the memory tester is measured against: memset and memcmp 16 KB chunks over a
// buffer of the tested size until as many bytes are written and compared as the tester did.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: peer BYTES_WRITTEN BYTES_VERIFIED BUFFER_BYTES\n");
    return 2;
  }
  unsigned long long written = std::strtoull(argv[1], nullptr, 10);
  unsigned long long verified = std::strtoull(argv[2], nullptr, 10);
  size_t size = std::strtoull(argv[3], nullptr, 10);
  const size_t chunk = 16384;
  size = size / chunk * chunk;
  std::vector<unsigned char> memory(size);
  std::vector<unsigned char> reference(chunk);
  size_t at = 0;
  unsigned value = 0;
  unsigned long long mismatches = 0;
  while (written > 0 || verified > 0) {
    std::memset(reference.data(), value & 0xFF, chunk);
    if (written > 0) {
      std::memset(memory.data() + at, value & 0xFF, chunk);
      written -= written < chunk ? written : chunk;
    }
    if (verified > 0) {
      mismatches += std::memcmp(memory.data() + at, reference.data(), chunk) != 0;
      verified -= verified < chunk ? verified : chunk;
    }
    at = (at + chunk) % size;
    if (at == 0) ++value;
  }
  std::printf("%llu\n", mismatches);
  return 0;
}
