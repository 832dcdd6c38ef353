// Finding topics across the database files, the loaded topics, the history list and
// the topic-string search.
#include "vhelp/engine/topic_navigator.hh"

#include <algorithm>
#include <new>

#include "vhelp/engine/help_engine.hh"
#include "vhelp/engine/help_format.hh"
#include "vhelp/engine/keyword_expansion.hh"

namespace vhelp {
namespace {

// Resolves topic strings to handles across the open databases and keeps the topics that were read.
// add_database fills m_files first; find_topic then searches from m_current_file onward and leaves
// the file of its hit there, and load turns a handle into a record owned by m_loaded.
// search_topics walks the topics through following_topic and hands its hit to the same list. Both
// readers share the buffers m_compressed and m_expanded, so they must not overlap. undo_record
// refers to the latest find_topic call.
std::string directory_of(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Enough steps to pass every topic of every open file; a chain of "next topic" handles
// that never comes back to its start ends there.
constexpr int kMaxSteps = HelpEngine::kMaxFiles * 65536;

}  // namespace

TopicNavigator::TopicNavigator(HelpEngine& engine) : m_engine(engine) {
    m_compressed.reserve(kCompressedReserve);
    m_expanded.reserve(kTextReserve);
}

ContextHandle TopicNavigator::add_database(const std::string& path) {
    if (static_cast<int>(m_files.size()) >= kMaxFileRecords) return kOpenTooMany;
    ContextHandle first = m_engine.help_open(path);
    if (is_open_error(first) || first == 0) return first == 0 ? kOpenNotHelp : first;
    const HelpFile* f = m_engine.help_file(first);
    if (!f || f->kind != kKindIndexed || f->header.magic != kMagicLN) {
        // Only a compressed file with the "LN" magic serves as the database.
        if (f) m_engine.help_close(first);
        return kOpenNotHelp;
    }
    for (const HelpFileRecord& r : m_files)
        if (r.first == first) return first;   // the same file found twice
    m_files.push_back({path, directory_of(path), first, static_cast<uint8_t>(f->header.control)});
    return first;
}

ContextHandle TopicNavigator::first_topic() const {
    if (m_files.empty()) return 0;
    return m_files[static_cast<size_t>(m_current_file)].first;
}

// With records whose selectors are 1 and 4, a handle with selector 3 gives record 0, because 4 is
// above it, and one with selector 5 gives record 1. The result is an index into m_files, and 0
// when there are no records.
int TopicNavigator::file_of(ContextHandle h) const {
    // A handle of an appended help file belongs to the database file it was found in:
    // the nearest record whose selector is not above it.
    int best = 0;
    for (size_t i = 0; i < m_files.size(); ++i)
        if (handle_file(m_files[i].first) <= handle_file(h) &&
            handle_file(m_files[i].first) >= handle_file(m_files[static_cast<size_t>(best)].first))
            best = static_cast<int>(i);
    return best;
}

ContextHandle TopicNavigator::lookup(std::string_view text, ContextHandle from) {
    ContextHandle h = m_engine.help_find_context(text, from);
    return h == 0 ? 0 : m_engine.help_unique(h);
}

// Decides whether a match lies far enough on. Unless the mode is kFirst, a search starting at
// topic 12 refuses a match at topic 7 of the same file until it has wrapped, while 12 or 15 is
// accepted.
bool TopicNavigator::taken(ContextHandle r, ContextHandle start, FindMode mode, bool wrapped) {
    if (mode == FindMode::kFirst || wrapped) return true;
    if (handle_file(r) != handle_file(start)) return true;   // a later (appended) file
    ContextHandle s = m_engine.help_unique(start);
    if (s == 0) return true;
    // Both are topic handles of one file: compare their topic numbers.
    return (handle_low(r) & ~kTopicBit) >= (handle_low(s) & ~kTopicBit);
}

// Each pass tries the text and then its expansions in one file, then moves to the next file's
// first topic. With two files and a start in file 0 the passes go 0, 1, 0, 1, and the second
// return to file 0 ends the search with 0.
ContextHandle TopicNavigator::find_topic(ContextHandle from, std::string_view text, FindMode mode) {
    m_recorded = false;
    if (m_files.empty() || text.empty()) return 0;
    const ContextHandle start = from;
    const ContextHandle start_unique = m_engine.help_unique(start);
    const int start_file = m_current_file;
    int file = start_file;
    bool wrapped = false;
    std::vector<std::string> expansions = expand_keyword(text);
    for (size_t guard = 0; guard <= 2 * m_files.size(); ++guard) {
        ContextHandle r = lookup(text, from);
        // The typed text coming round to its starting topic ends the search, whereas an expansion
        // that does so is only skipped in favour of the next one.
        if (wrapped && r != 0 && r == start_unique) return 0;   // round once: give up
        if (r != 0 && !taken(r, start, mode, wrapped)) r = 0;
        for (size_t i = 0; r == 0 && i < expansions.size(); ++i) {
            r = lookup(expansions[i], from);
            if (r != 0 && ((wrapped && r == start_unique) || !taken(r, start, mode, wrapped))) r = 0;
        }
        if (r != 0) {
            m_current_file = file;
            if (m_current && m_current->handle != r) {
                m_back.record(m_current->handle);
                m_recorded = true;
            }
            return r;
        }
        file = (file + 1) % static_cast<int>(m_files.size());
        if (file == start_file) {
            if (wrapped) return 0;
            wrapped = true;
        }
        from = m_files[static_cast<size_t>(file)].first;
    }
    return 0;
}

// Clearing the flag keeps a second call from taking out an older entry.
void TopicNavigator::undo_record() {
    if (m_recorded) m_back.back();
    m_recorded = false;
}

// Makes the databases one ring: after the last file comes the first, so a single file leads back
// to its own first topic.
ContextHandle TopicNavigator::following_topic(ContextHandle h) {
    if (m_files.empty()) return 0;
    ContextHandle n = m_engine.help_next_topic(h, +1);
    if (n == 0) {
        // Past the last topic of this database file (and of the files appended to it).
        int file = (file_of(h) + 1) % static_cast<int>(m_files.size());
        n = m_files[static_cast<size_t>(file)].first;
    }
    return n == 0 ? 0 : m_engine.help_unique(n);
}

TopicRecord* TopicNavigator::loaded(ContextHandle h) {
    for (auto& r : m_loaded)
        if (r->handle == h) return r.get();
    return nullptr;
}

// The record joins m_loaded only after a successful read, so a failure leaves the list and out
// unchanged.
ReadStatus TopicNavigator::load(ContextHandle h, std::string_view name, TopicRecord*& out) {
    try {
        auto record = std::make_unique<TopicRecord>();
        record->handle = h;
        record->name = name;
        record->lookup = name;
        record->file = file_of(h);
        ReadStatus s = read_topic_record(m_engine, h, *record, m_compressed, m_expanded);
        if (s != ReadStatus::kOk) return s;
        m_loaded.push_front(std::move(record));
        out = m_loaded.front().get();
        return ReadStatus::kOk;
    } catch (const std::bad_alloc&) {
        return ReadStatus::kMemory;
    }
}

void TopicNavigator::drop(TopicRecord* record) {
    // Cleared first, as the removal destroys the record and m_current would dangle.
    if (m_current == record) m_current = nullptr;
    m_loaded.remove_if([&](const std::unique_ptr<TopicRecord>& r) { return r.get() == record; });
}

std::optional<std::string> TopicNavigator::topic_name(ContextHandle h) {
    auto name = m_engine.help_context_name(h);
    if (!name) return std::nullopt;
    // A name such as "x.hlp!copy" gives "copy"; without a '!' the whole name is kept.
    size_t bang = name->find('!');
    return bang == std::string::npos ? *name : name->substr(bang + 1);
}

// Keeps one entry per handle, newest first; a topic visited again moves to the front with the
// title it was first given.
void TopicNavigator::enter_history(const TopicRecord& record) {
    if (record.special() || record.controls.popup) return;
    auto at = std::find_if(m_history.begin(), m_history.end(),
                           [&](const HistoryEntry& e) { return e.handle == record.handle; });
    HistoryEntry entry;
    if (at != m_history.end()) {
        entry = *at;
        m_history.erase(at);
    } else {
        entry = {record.handle, record.title(), record.file};
    }
    m_history.insert(m_history.begin(), std::move(entry));
}

// hit.record is set only with kFound; line and column may already be written when kMemory is
// returned.
SearchOutcome TopicNavigator::search_topics(ContextHandle start, std::string_view needle,
                                            const std::function<bool(int)>& poll, SearchHit& hit) {
    if (start == 0 || needle.empty()) return SearchOutcome::kNotFound;
    TopicRecord temp;
    ContextHandle h = start;
    int count = 0;
    for (int step = 0; step < kMaxSteps; ++step) {
        if (poll(count)) return SearchOutcome::kCancelled;
        TopicRecord* record = loaded(h);
        bool readable = record != nullptr;
        if (!record) {
            // A fresh record keeps the previous topic's lines and controls out of this one.
            temp = TopicRecord();
            temp.handle = h;
            ReadStatus s = read_topic_record(m_engine, h, temp, m_compressed, m_expanded);
            if (s == ReadStatus::kMemory) return SearchOutcome::kMemory;
            readable = s == ReadStatus::kOk;   // a topic that cannot be read is passed over
            record = &temp;
        }
        if (readable && !record->controls.popup) {
            for (size_t i = 0; i < record->lines.size(); ++i) {
                if (i > 0 && poll(count)) return SearchOutcome::kCancelled;
                int column;
                if (!find_in_line(record->lines[i], needle, 0, column)) continue;
                // Settled before the move below, since record then no longer points at temp.
                hit.was_loaded = record != &temp;
                hit.line = static_cast<int>(i);
                hit.column = column;
                if (record == &temp) {
                    try {
                        temp.name = topic_name(h).value_or("");
                        temp.lookup = temp.name;
                        temp.file = file_of(h);
                        m_loaded.push_front(std::make_unique<TopicRecord>(std::move(temp)));
                    } catch (const std::bad_alloc&) {
                        return SearchOutcome::kMemory;
                    }
                    record = m_loaded.front().get();
                }
                hit.record = record;
                return SearchOutcome::kFound;
            }
        }
        ++count;
        h = following_topic(h);
        // following_topic returns handles passed through help_unique, so start should be one too,
        // or the walk may not recognise it.
        if (h == 0 || h == start) break;
    }
    return SearchOutcome::kNotFound;
}

// Swapping with an empty vector gives the memory back; clear would keep the capacity.
void TopicNavigator::release_reserves() {
    std::vector<uint8_t>().swap(m_compressed);
    std::vector<uint8_t>().swap(m_expanded);
}

bool locate_in_topic(const TopicRecord& record, std::string_view needle, bool backward, int& line, int& column) {
    const int count = static_cast<int>(record.lines.size());
    if (needle.empty() || count == 0) return false;
    int l = std::clamp(line, 0, count - 1);
    int found;
    if (!backward) {
        for (int i = l, from = column; i < count; ++i, from = 0)
            if (find_in_line(record.lines[static_cast<size_t>(i)], needle, from, found)) {
                line = i;
                column = found;
                return true;
            }
        // Line l is searched again in full, because the first loop skipped the part before column.
        for (int i = 0; i < count; ++i)
            if (find_in_line(record.lines[static_cast<size_t>(i)], needle, 0, found)) {
                line = i;
                column = found;
                return true;
            }
        return false;
    }
    // Only the starting line is limited by column; the limit of 1 << 20 (1048576) lets the earlier
    // lines be searched whole.
    for (int i = l, before = column; i >= 0; --i, before = 1 << 20)
        if (find_last_in_line(record.lines[static_cast<size_t>(i)], needle, before, found)) {
            line = i;
            column = found;
            return true;
        }
    for (int i = count - 1; i >= 0; --i)
        if (find_last_in_line(record.lines[static_cast<size_t>(i)], needle, 1 << 20, found)) {
            line = i;
            column = found;
            return true;
        }
    return false;
}

}  // namespace vhelp
