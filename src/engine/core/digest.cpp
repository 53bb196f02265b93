/*
 * Wraps OpenSSL's one-call digest and its Base64 encoder, with results in strings.
 */
#include "engine/core/digest.h"

#include <openssl/evp.h>

#include "engine/core/error.h"

namespace qlor {

std::string Md5(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    if (!EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr)) throw Error("MD5 is not available");
    return {digest, digest + size};
}

std::string Base64(std::string_view bytes) {
    // Each 3 bytes begun take 4 characters, and the encoder adds a closing zero: 16 bytes need 25,
    // and resizing leaves 24.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size())));
    return text;
}

}  // namespace qlor
