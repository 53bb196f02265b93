/*
 * Frees the shared life record with its last reference, and throws the error for an empty handle.
 */
#include "engine/core/handle.h"

#include "engine/core/error.h"

namespace qlor::detail {

void Release(Life* life) {
    if (--life->references == 0) delete life;
}

void ThrowEmptyHandle(const char* signature) {
    throw NullReferenceError("The {0} is missing or has been destroyed", TemplateArgument(signature));
}

}  // namespace qlor::detail
