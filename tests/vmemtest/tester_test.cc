// Tables of tester runs where one line of the report is what matters.
#include <gtest/gtest.h>

#include "tests/vmemtest/harness.hh"

namespace vmemtest::harness {
namespace {

// Runs the complete tester on small described machines and looks for the expected piece of its
// report. Most of the work is in tables: a row gives a machine setting, a fault or the arguments,
// run_tester produces the transcript, and this helper searches it. A fault is written as
// fail=driver:function:code, with @n picking the n-th call of that function. A failed EMS test
// still ends with exit code 0, so the text and not the code has to prove the failure.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(Arguments, InvalidOnesEndWithCodeOneBeforeAnyTest) {
  for (const char* arg : {"-p0", "-pX", "-p", "-p1x", "-vb", "x", "-", "/z", "--v"}) {
    // The bad argument stands between two good ones. Neither the -v before it nor the -x after it
    // may have an effect, as the whole list is checked before a test starts.
    TesterRun run = run_tester("", {"-v", arg, "-x"});
    EXPECT_EQ(run.code, 1) << arg;
    // The output is compared in full, so a single line from a memory test would fail the row.
    EXPECT_EQ(run.output, std::string("VMEMTEST Version 1.02\nCopyright (C) 2026 The virno project\n") +
                              "ERROR: Invalid argument: " + arg + "\n\nVMEMTEST failed\n")
        << arg;
  }
}

TEST(Arguments, LaterOfOnlyOptionsWinsAndLettersIgnoreCase) {
  // The three flags tell which tests must report success. With -x followed by -u only the upper
  // memory test runs, not both, and without arguments all three do.
  struct Row {
    std::vector<std::string> args;
    bool ems, xms, umb;
  } rows[] = {
      {{}, true, true, true},
      {{"-x"}, false, true, false},
      {{"-x", "-u"}, false, false, true},
      {{"/U", "-E"}, true, false, false},
      {{"-e", "/x"}, false, true, false},
  };
  for (const Row& row : rows) {
    TesterRun run = run_tester("", row.args);
    std::string what = ::testing::PrintToString(row.args);
    EXPECT_EQ(run.code, 0) << what;
    EXPECT_EQ(contains(run.output, "EMS tests completed successfully"), row.ems) << what;
    EXPECT_EQ(contains(run.output, "XMS tests completed successfully"), row.xms) << what;
    EXPECT_EQ(contains(run.output, "Upper memory area tests completed successfully"), row.umb) << what;
  }
}

TEST(Ems, EveryStatusIsReportedWithItsMeaning) {
  // The status is the hex code that the driver returns in AH. Codes without a text of their own,
  // such as 99, A2 and FF, are reported by number.
  struct Row {
    const char* status;
    const char* text;
  } rows[] = {
      {"80", "Internal error in the expanded memory manager software\nThis may indicate a corrupted memory image of the driver"},
      {"81", "Malfunction in the expanded memory hardware\nDiagnostics should be run on the expanded memory system to\n"
             "determine the source of the problem\n"},
      {"82", "Memory manager busy"},
      {"83", "Invalid handle"},
      {"84", "Function not defined"},
      {"85", "Handles exhausted - all assignable handles are in use"},
      {"86", "Error in save or restore of the mapping context"},
      {"87", "Allocation request specified more pages than are physically\navailable in the system; no pages were allocated"},
      {"88", "Allocation request specified more pages than are currently\navailable; no pages were allocated"},
      {"89", "Zero pages cannot be allocated"},
      {"8A", "Requested logical page is outside the range owned by the handle"},
      {"8B", "Illegal physical page number in mapping request"},
      {"8C", "Page mapping hardware-state save area is full"},
      {"8D", "Mapping context save failed; save area already contains\ncontext associated with specified handle"},
      {"8E", "Mapping context restore failed; save area does not contain\ncontext for specified handle"},
      {"8F", "Subfunction parameter not defined"},
      {"90", "Attribute type not defined"},
      {"91", "Feature not supported"},
      {"92", "Source and destination memory regions have same handle and\noverlap; requested move was performed, but part of the\n"
             "source region was overwritten"},
      {"93", "Specified length of source or destination memory region is\nlonger than actual allocated length"},
      {"94", "Conventional memory region and expanded memory region overlap"},
      {"95", "Specified offset is outside logical page"},
      {"96", "Region length exceeds 1 megabyte"},
      {"97", "Source and destination memory regions have same handle and\noverlap; exchange cannot be performed"},
      {"98", "Memory source and destination type are undefined"},
      {"9A", "Alternate map or DMA register sets are supported, but\nspecified alternate register set is not supported"},
      {"9B", "Alternate map or DMA register sets are supported, but\nall alternate register sets are currently allocated"},
      {"9C", "Alternate map or DMA register sets are not supported, and\nspecified alternate register set is not zero"},
      {"9D", "Alternate map or DMA register sets are supported, but\nthe alternate register set specified is not defined or\n"
             "not allocated"},
      {"9E", "Dedicated DMA channels are not supported"},
      {"9F", "Dedicated DMA channels are supported, but specified DMA\nchannel is not supported"},
      {"A0", "No handle found for specified name"},
      {"A1", "Handle with same name already exists"},
      {"A3", "Invalid pointer passed to function, or contents of\nsource array corrupted"},
      {"A4", "Access to function denied by operating system"},
      {"99", "EMS error code 99"},
      {"A2", "EMS error code A2"},
      {"FF", "EMS error code FF"},
  };
  for (const Row& row : rows) {
    // The fault hits the second mapping call, so the first one succeeds and the error arises with
    // the test already under way.
    TesterRun run = run_tester(std::string("fail=ems:44:") + row.status + "@2", {"-e"});
    // The blank line, the failure line and the hint about -V are part of the match, which ties the
    // meaning to the end of the EMS report. The text for 81 ends in a newline of its own and so
    // leaves one more blank line.
    EXPECT_TRUE(contains(run.output, std::string("\nERROR: Map handle page failed.\n") + row.text +
                                         "\n\nEMS tests failed\nUse the -V (Verbose) switch for progress messages\n"))
        << row.status << "\n" << run.output;
    // An EMS error is a test result and not a usage error, so the exit code stays 0.
    EXPECT_EQ(run.code, 0);
  }
}

TEST(Ems, EachStepReportsItsOwnFailure) {
  // Without a page frame and with only C000 and C400 adjacent, there are no four pages in a row to
  // serve as one. The tester then has to look for mappable pages and save partial page maps, which
  // brings functions 58 and 4F into play.
  const std::string split = "ems_frame=none ems_map=C000:C400:E000 ";
  // Each row breaks one step. The call number matters where a function is used more than once:
  // function 43 failing at @1 reports 4 pages, at @2 1 page, and at @3 a different message
  // altogether. A change in the order or number of the tester's driver calls therefore shifts
  // these rows.
  struct Row {
    std::string machine;
    const char* report;
  } rows[] = {
      {split + "fail=ems:5801", "Could not locate an EMS page frame\nEMS tests not run\n"},
      {split + "fail=ems:5800", "Could not locate an EMS page frame\nEMS tests not run\n"},
      {split + "fail=ems:4F02", "Unable to determine partial page map size\nEMS tests not run\n"},
      {split + "conv=0", "Insufficient conventional memory for EMS tests to run\n\n"},
      {split + "fail=dos:48:8@2", "Insufficient conventional memory for VMEMCHK to run\n\n"},
      {split + "fail=ems:4F00:8B", "\nERROR: Unable to obtain partial page map.\nIllegal physical page number"},
      {split + "fail=ems:4F01:A3", "\nERROR: Could not restore partial page map.\nInvalid pointer passed"},
      {"fail=ems:46:84", "\nERROR: Could not get EMS version.\nFunction not defined\n\nEMS tests failed\n"},
      {"fail=ems:42:80@1", "\nERROR: Could not get unallocated page count.\nInternal error"},
      {"fail=ems:42:80@2", "\nERROR: Could not get unallocated page count.\nInternal error"},
      {"fail=ems:43:85@1", "\nERROR: Could not allocate 4 EMS pages\n.\nHandles exhausted"},
      {"fail=ems:43:85@2", "\nERROR: Could not allocate 1 EMS page\n.\nHandles exhausted"},
      {"fail=ems:43:88@3", "\nERROR: Could not allocate memory.\nAllocation request specified more pages than are currently"},
      {"fail=ems:47:8D@1", "\nERROR: Could not save page map.\nMapping context save failed"},
      {"fail=ems:48:8E@1", "\nERROR: Could not restore page map.\nMapping context restore failed"},
      {"fail=ems:5301:A1", "\nERROR: Could not set handle name.\nHandle with same name already exists\n"},
      // Software EMS copies windows out to its pages, so a bad byte there spoils the restore.
      {"ems_soft=1 bad=ems:0x0100", "\nERROR: Data does not match\nPossible cause: EMS was configured to overlay ROM\n"},
      {"ems_soft=1 bad=D400:0007", "\nCould not write to byte at D400:0007\nERROR: Could not write to EMS page at segment D400\n"
                                   "ERROR: Possible cause: EMS was configured to overlay ROM\n"},
  };
  for (const Row& row : rows) {
    TesterRun run = run_tester(row.machine, {"-e"});
    EXPECT_TRUE(contains(run.output, row.report)) << row.machine << "\n" << run.output;
    // Finding the error is not enough, since the tester must not go on to claim success after it.
    EXPECT_FALSE(contains(run.output, "EMS tests completed successfully")) << row.machine;
    EXPECT_EQ(run.code, 0);
  }
}

TEST(Xms, DriverErrorsNameTheFunctionAndTheCode) {
  // A report has two parts, the name of the function that failed and the meaning of the code. Code
  // A4 at @2 lets the first move pass and fails the second one, while 55 has no meaning listed and
  // is printed as a number.
  struct Row {
    const char* fault;
    const char* report;
  } rows[] = {
      {"fail=xms:09:A0", "Allocate extended memory block\nAll extended memory is allocated."},
      {"fail=xms:09:A1", "Allocate extended memory block\nExtended memory handles exhausted."},
      {"fail=xms:0B:A9", "Move extended memory block\nParity error detected."},
      {"fail=xms:0B:A4@2", "Move extended memory block\nInvalid source offset."},
      {"fail=xms:0A:AB", "Free extended memory block\nBlock is locked."},
      {"fail=xms:0A:8F", "Free extended memory block\nUnrecoverable driver error."},
      {"fail=xms:00:82", "Get XMS version\nA20 error occurred."},
      {"fail=xms:09:55", "Allocate extended memory block\nUnrecognized XMS error code: 55."},
  };
  for (const Row& row : rows) {
    TesterRun run = run_tester(row.fault, {"-x"});
    // The match runs on to the failure line, so nothing else may be printed between the error and
    // the end of the XMS test.
    EXPECT_TRUE(contains(run.output, std::string("\n\nERROR during XMS Memory Manager function: ") + row.report +
                                         "\n\nXMS tests failed\n"))
        << row.fault << "\n" << run.output;
  }
}

TEST(Xms, BlockStopsGrowingWhereItsSizeWouldOverflowTheDriversRegister) {
  // 64 MB and more: (pages + 1) * 16 KB no longer fits BX after 4095 pages.
  TesterRun run = run_tester("xms_kb=70000", {"-x", "-v"});
  // The driver returns sizes in 16-bit registers, so 70000 KB is reported as 65535K.
  EXPECT_TRUE(contains(run.output, "Currently unallocated extended memory: 65535K\n"));
  // 4095 pages take 65520 KB, and one more would need 65536, which is one too many for 16 bits.
  // Pages are numbered from 0, so 4094 is the last one allocated.
  EXPECT_TRUE(contains(run.output, " 4093 4094 \nChecking XMS pages: 0 1 "));
  // The check has to reach the same last page before the memory is released.
  EXPECT_TRUE(contains(run.output, " 4094 \nReleasing XMS memory\n\nXMS tests completed successfully\n"));
}

TEST(Umb, DosVersionsOutsideTheSupportedRangesFindNoUpperMemory) {
  // The versions lie on both sides of each boundary: 5.0 to 9.9 are supported, 10.0 to 19.99 are
  // not, and from 20.0 on they are again.
  struct Row {
    const char* dos;
    bool supported;
  } rows[] = {{"3.30", false}, {"4.01", false}, {"5.0", true}, {"6.22", true}, {"9.9", true},
              {"10.0", false}, {"19.99", false}, {"20.0", true}, {"30.0", true}};
  for (const Row& row : rows) {
    TesterRun run = run_tester(std::string("dos=") + row.dos, {"-u"});
    EXPECT_EQ(contains(run.output, "Upper memory area tests completed successfully"), row.supported) << row.dos;
    // Either the success line or this message appears, never both and never neither.
    EXPECT_EQ(contains(run.output, "Supported upper memory area not found\nUpper memory area tests not run\n"),
              !row.supported)
        << row.dos;
  }
}

TEST(Umb, DosErrorsNameTheStepAndRestoreDos) {
  // The same DOS function serves different steps, and the call number tells them apart: 5801 at @1
  // sets the allocation strategy, at @2 it puts the old one back. Likewise the first 48 only asks
  // how much is free and the second allocates.
  struct Row {
    const char* fault;
    const char* line;
  } rows[] = {
      {"fail=dos:5800:1", "UMB error: get DOS allocation strategy hex code 1\n"},
      {"fail=dos:5801:1@1", "UMB error: set DOS allocation strategy hex code 1\n"},
      {"fail=dos:48:7@1", "UMB error: checking free upper memory hex code 7\n"},
      {"fail=dos:48:7@2", "UMB error: allocating or extending upper memory block hex code 7\n"},
      {"fail=dos:4A:9@1", "UMB error: allocating or extending upper memory block hex code 9\n"},
      {"fail=dos:5803:5@2", "UMB error: resetting upper memory link hex code 5\n"},
      {"fail=dos:5801:5@2", "UMB error: resetting DOS allocation strategy hex code 5\n"},
  };
  for (const Row& row : rows) {
    TesterRun run = run_tester(row.fault, {"-u"});
    EXPECT_TRUE(contains(run.output, row.line)) << row.fault << "\n" << run.output;
    EXPECT_FALSE(contains(run.output, "completed successfully")) << row.fault;
    // Strategy, link and memory use must be back at their starting values whichever step failed,
    // even in the rows where a resetting call itself returns the error. The machine can still be
    // examined here because the run result owns it.
    EXPECT_EQ(run.machine->arena().strategy(), 0u) << row.fault;
    EXPECT_FALSE(run.machine->arena().linked()) << row.fault;
    EXPECT_EQ(run.machine->arena().used_paragraphs(true), 0u) << row.fault;
  }
}

TEST(Break, StopsAfterTheRunningTestAndStillCompletes) {
  // Polled after each test: rising at the first poll ends the run after the EMS test.
  TesterRun run = run_tester("", {"-b"}, 1);
  // A break is not an error, so the code is the same as for a full run.
  EXPECT_EQ(run.code, 0);
  EXPECT_TRUE(contains(run.output, "EMS tests completed successfully"));
  // The XMS test would come next, and the absence of its message shows that it never started.
  EXPECT_FALSE(contains(run.output, "Found Extended Memory Manager"));
  // The closing line is still printed, so a run cut short ends like a normal one.
  EXPECT_TRUE(run.output.ends_with("\n\nVMEMTEST completed\n"));
}

}  // namespace
}  // namespace vmemtest::harness
