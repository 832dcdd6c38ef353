// The viewer's topic logic over the engine: the list of database files, finding a
// topic by name across them (with abbreviated names expanded), the topics read so
// far, the back list, the history list, and the searches for a string.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vhelp/engine/back_list.hh"
#include "vhelp/engine/context_handle.hh"
#include "vhelp/engine/topic_record.hh"

namespace vhelp {

class HelpEngine;

// One database file found at start-up.
struct HelpFileRecord {
    std::string path;
    std::string directory;
    ContextHandle first = 0;   // its first topic
    uint8_t control = 0;
};

struct HistoryEntry {
    ContextHandle handle = 0;
    std::string name;   // the title, else the context string
    int file = 0;
};

enum class FindMode {
    kFirst,   // the first match from the position on
    kAfter,   // only a match at or after the position (a continued search)
};

// Where the topic-string search stopped.
enum class SearchOutcome { kFound, kNotFound, kCancelled, kMemory };

struct SearchHit {
    TopicRecord* record = nullptr;
    int line = 0;
    int column = 0;
    bool was_loaded = false;   // the topic had been shown before
};

class TopicNavigator {
public:
    static constexpr int kMaxFileRecords = 25;
    static constexpr size_t kTextReserve = 30000;
    static constexpr size_t kCompressedReserve = 10000;

    explicit TopicNavigator(HelpEngine& engine);

    // Opens path and enters it as a database file when it is a compressed help file
    // with the "LN" magic (anything else is closed again). Returns help_open's value.
    ContextHandle add_database(const std::string& path);
    const std::vector<HelpFileRecord>& files() const { return m_files; }
    // The first topic of the current database file, 0 without one.
    ContextHandle first_topic() const;
    ContextHandle first_topic_of_first_file() const { return m_files.empty() ? 0 : m_files.front().first; }

    // Looks text up from position from, in the current file and then the others
    // (wrapping); an abbreviated keyword of the editor is expanded. Returns the topic
    // handle (help_unique), or 0. A find records the topic shown until now in the back
    // list (undo_record() takes that entry back).
    ContextHandle find_topic(ContextHandle from, std::string_view text, FindMode mode);
    void undo_record();

    // The topic after h in file order, going on into the next database file and
    // wrapping from the last to the first; 0 when there is none.
    ContextHandle following_topic(ContextHandle h);

    // The record of a topic read before, or nullptr.
    TopicRecord* loaded(ContextHandle h);
    // Reads topic h into a new record named name (kept with the loaded ones).
    ReadStatus load(ContextHandle h, std::string_view name, TopicRecord*& out);
    // Forgets a record (a pop-up once it is closed).
    void drop(TopicRecord* record);
    // The part after "!" of h's context name, or none when it cannot be built.
    std::optional<std::string> topic_name(ContextHandle h);

    TopicRecord* current() const { return m_current; }
    void set_current(TopicRecord* record) { m_current = record; }
    BackList& back_list() { return m_back; }
    const BackList& back_list() const { return m_back; }

    // Puts the record at the front of the history list (moving it when it is there).
    void enter_history(const TopicRecord& record);
    const std::vector<HistoryEntry>& history() const { return m_history; }

    // Searches the topics from start (a topic handle) in file order for needle (lower
    // case), until it comes back to start. Pop-ups are skipped. poll is asked between
    // lines with the number of topics searched so far and cancels when it says true.
    SearchOutcome search_topics(ContextHandle start, std::string_view needle,
                                const std::function<bool(int)>& poll, SearchHit& hit);

    // Releases the reserve buffers (so that an error can still be shown when memory
    // has run out).
    void release_reserves();

private:
    ContextHandle lookup(std::string_view text, ContextHandle from);
    bool taken(ContextHandle r, ContextHandle start, FindMode mode, bool wrapped);
    int file_of(ContextHandle h) const;

    HelpEngine& m_engine;
    std::vector<HelpFileRecord> m_files;
    int m_current_file = 0;
    std::list<std::unique_ptr<TopicRecord>> m_loaded;   // newest first
    TopicRecord* m_current = nullptr;
    BackList m_back;
    bool m_recorded = false;
    std::vector<HistoryEntry> m_history;   // newest first
    std::vector<uint8_t> m_compressed;
    std::vector<uint8_t> m_expanded;
};

// Finds needle (lower case) in the record's lines, going forward from (line, column)
// to the end, then once more over the whole topic from the top; backward from before
// (line, column) to the top, then from the last line. Fills line and column.
bool locate_in_topic(const TopicRecord& record, std::string_view needle, bool backward, int& line, int& column);

}  // namespace vhelp
