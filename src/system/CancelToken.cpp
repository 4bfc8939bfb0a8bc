/*
 * Reports cancelled once any holder of the shared flag has called cancel(), or once
 * terminationRequested() reports true.
 */
#include "system/CancelToken.h"

#include "system/TerminationSignals.h"

namespace sys {

bool CancelToken::isCancelled() const { return m_cancelled->load() || terminationRequested(); }

} // namespace sys
