// Whole transcripts of the tester over described machines, one case file each under cases/.
//
// A case file holds "machine:", "args:", optionally "breaks: N" (the break flag rises at the
// Nth poll) and "keeps: handles" (a fault stops the test from giving memory back), then
// "code: N" and, after a line "----", the exact output. VMEMTEST_UPDATE=1 rewrites the
// code and output from what the tester printed, for review.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/vmemtest/harness.hh"

namespace vmemtest::harness {
namespace {

namespace fs = std::filesystem;

struct Case {
  std::string header;  // everything above "code:"
  std::string machine;
  std::vector<std::string> args;
  int breaks = 0;
  bool keeps = false;
  int code = -1;
  std::string expected;
};

Case read_case(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  std::string text = all.str();
  Case c;
  size_t sep = text.find("\n----\n");
  std::string head = text.substr(0, sep == std::string::npos ? text.size() : sep + 1);
  if (sep != std::string::npos) c.expected = text.substr(sep + 6);
  std::istringstream lines(head);
  std::string line;
  while (std::getline(lines, line)) {
    auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string key = line.substr(0, colon), value = line.substr(colon + 1);
    if (!value.empty() && value[0] == ' ') value.erase(0, 1);
    if (key == "code") { c.code = std::stoi(value); continue; }
    c.header += line + "\n";
    if (key == "machine") c.machine = value;
    if (key == "breaks") c.breaks = std::stoi(value);
    if (key == "keeps") c.keeps = true;
    if (key == "args") {
      std::istringstream words(value);
      for (std::string w; words >> w;) c.args.push_back(w);
    }
  }
  return c;
}

std::vector<fs::path> case_files() {
  std::vector<fs::path> files;
  fs::path dir = VMEMTEST_CASES;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().extension() == ".case") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

class Transcript : public ::testing::TestWithParam<fs::path> {};

TEST_P(Transcript, MatchesExpectedOutput) {
  Case c = read_case(GetParam());
  TesterRun run = run_tester(c.machine, c.args, c.breaks);
  if (std::getenv("VMEMTEST_UPDATE")) {
    std::ofstream out(GetParam(), std::ios::binary);
    out << c.header << "code: " << run.code << "\n----\n" << run.output;
    return;
  }
  EXPECT_EQ(run.code, c.code);
  EXPECT_EQ(run.output, c.expected);

  // Whatever happened, the machine is left as it was found.
  Machine& m = *run.machine;
  Regs r;
  r.ax = 0x3523;
  m.int21(r);
  EXPECT_EQ(r.es, kBiosSegment) << "Ctrl-C vector not restored";
  r.ax = 0x351B;
  m.int21(r);
  EXPECT_EQ(r.es, kBiosSegment) << "Ctrl-Break vector not restored";
  EXPECT_EQ(m.arena().strategy(), 0u);
  EXPECT_FALSE(m.arena().linked());
  EXPECT_EQ(m.arena().used_paragraphs(true), 0u) << "upper memory kept";
  if (!c.keeps) {
    EXPECT_EQ(m.arena().used_paragraphs(false), 0u) << "conventional memory kept";
    if (m.xms()) {
      EXPECT_EQ(m.xms()->handles_in_use(), 0u) << "XMS block kept";
    }
    if (m.ems()) {
      EXPECT_EQ(m.ems()->handles_in_use(), 0u) << "EMS handle kept";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Transcript, ::testing::ValuesIn(case_files()),
                         [](const auto& info) {
                           std::string name = info.param.stem().string();
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

}  // namespace
}  // namespace vmemtest::harness
