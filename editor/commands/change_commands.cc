// CHANGE, COUNT and ALTER: the operands (or the remembered ones) into a job, then
// the job over its range.
#include "editor/commands/change_job.hh"
#include "editor/commands/command_handlers.hh"
#include "editor/commands/remembered_operands.hh"

namespace virno {
namespace {

void run_kind(ChangeKind kind, OperandFamily family) {
    std::string again;
    use_remembered_operands(family, again);
    ChangeJob job;
    job.kind = kind;
    parse_change_job(job);
    run_change_job(job);
}

}  // namespace

void cmd_change() { run_kind(ChangeKind::Change, OperandFamily::Change); }
void cmd_count() { run_kind(ChangeKind::Count, OperandFamily::Count); }
void cmd_alter() { run_kind(ChangeKind::Alter, OperandFamily::Alter); }

}  // namespace virno
