// The tester's main sequence.
#include "vmemtest/memtest.hh"

#include "vmemtest/ems_test.hh"
#include "vmemtest/options.hh"
#include "vmemtest/umb_test.hh"
#include "vmemtest/xms_test.hh"

namespace vmemtest {

namespace {

// Runs the chosen memory tests in rounds: expanded memory first, then extended, then upper.
// Arguments are parsed before any interrupt vector changes, so help and invalid input can return 1
// at once. After that, two vectors are saved, pointed at the break handler while the tests run,
// and put back at the end.
struct Vector {
  uint16_t segment, offset;
};

Vector get_vector(Machine& m, uint8_t n) {
  Regs r;
  // AH selects the DOS call and AL the interrupt, so 0x1B gives AX 351Bh; the answer comes back in
  // ES:BX.
  r.ax = static_cast<uint16_t>(0x3500 | n);
  m.int21(r);
  return {r.es, r.bx};
}

void set_vector(Machine& m, uint8_t n, Vector v) {
  Regs r;
  r.ax = static_cast<uint16_t>(0x2500 | n);
  r.ds = v.segment;
  r.dx = v.offset;
  m.int21(r);
}

}  // namespace

int run_memtest(Machine& machine, const std::vector<std::string>& args, Console& out, const BreakPoll& poll) {
  out.print("VMEMTEST Version 1.02\n");
  out.print("Copyright (C) 2026 The virno project\n");
  MemTestOptions options;
  switch (parse_arguments(args, options, out)) {
    case ParseOutcome::Run: break;
    case ParseOutcome::Help:
    case ParseOutcome::Invalid: return 1;
  }
  out.set_verbose(options.verbose);

  // Ctrl-Break and Ctrl-C only raise the break flag while the tests run.
  const Vector saved_1b = get_vector(machine, 0x1B), saved_23 = get_vector(machine, 0x23);
  const Vector handler{kProgramSegment, kBreakHandlerOffset};
  set_vector(machine, 0x1B, handler);
  set_vector(machine, 0x23, handler);
  bool broken = false;
  auto check_break = [&] {
    // The flag latches: after one true answer the poll is not asked again.
    if (!broken && poll && poll()) broken = true;
    return broken;
  };

  TestContext context{machine, out, options};
  EmsTest ems(context);
  XmsTest xms(context);
  UmbTest umb(context);
  bool ems_on = options.test_ems, xms_on = options.test_xms, umb_on = options.test_umb;
  do {
    if (ems_on) {
      // A test that returns anything but 1 is left out of later rounds.
      ems_on = ems.run() == 1;
      out.print("\n");
    }
    if (check_break()) break;
    if (xms_on) {
      xms_on = xms.run() == 1;
      out.print("\n");
    }
    if (check_break()) break;
    if (umb_on) {
      umb_on = umb.run() == 1;
      out.print("\n");
    }
    check_break();
  } while ((ems_on || xms_on || umb_on) && options.repeat && !broken);
  // Reached after a break too, since the breaks only leave the loop.
  ems.finish();

  set_vector(machine, 0x1B, saved_1b);
  set_vector(machine, 0x23, saved_23);
  out.print("\nVMEMTEST completed\n");
  return 0;
}

}  // namespace vmemtest
