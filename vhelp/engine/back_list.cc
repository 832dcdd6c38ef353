// Back list ring of 20 handles.
#include "vhelp/engine/back_list.hh"

namespace vhelp {

void BackList::record(ContextHandle h) {
    if (m_count > 0 && m_ring[m_newest] == h) return;
    // With 20 entries held, the step wraps from 19 to 0 as needed and overwrites the oldest while
    // m_count stays 20.
    m_newest = (m_newest + 1) % kSize;
    m_ring[m_newest] = h;
    if (m_count < kSize) ++m_count;
}

ContextHandle BackList::back() {
    if (m_count == 0) return 0;
    ContextHandle h = m_ring[m_newest];
    m_newest = (m_newest + kSize - 1) % kSize;
    --m_count;
    return h;
}

}  // namespace vhelp
