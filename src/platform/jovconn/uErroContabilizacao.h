#pragma once
#include "platform/Exceptions.h"

namespace folha {

//! An accounting failure: a posting that could not be written or a batch that does not balance.
class TErroContabilizacao : public Exception {
public:
    using Exception::Exception;
};

} // namespace folha
