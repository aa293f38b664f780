// OpenSSL's libcrypto, opened on the first call into it (see LazyLibrary.h): design files are
// ciphered and their pictures Base64, but a start reads none of them. Every libcrypto function
// the game calls is defined here; a new one is a line of its own (the linker names any that is
// missing). Without the library each call fails as OpenSSL reports failure (a null context or
// algorithm, 0 from the cipher and digest steps, -1 from decoding), and encoding gives no text.
#include <openssl/evp.h>

#include "engine/platform/LazyLibrary.h"

namespace {

vantor::LazyLibrary& Crypto() {
    static vantor::LazyLibrary library("libcrypto.so.3");
    return library;
}

}  // namespace

#define CRYPTO_CALL(ret, name, params, args, fallback) \
    VANTOR_LAZY_FUNCTION(Crypto(), ret, name, params, args, fallback)

// clang-format off
CRYPTO_CALL(EVP_CIPHER_CTX*, EVP_CIPHER_CTX_new, (void), (), nullptr)
CRYPTO_CALL(void, EVP_CIPHER_CTX_free, (EVP_CIPHER_CTX* c), (c), void())
CRYPTO_CALL(int, EVP_CIPHER_CTX_set_padding, (EVP_CIPHER_CTX* c, int pad), (c, pad), 0)
CRYPTO_CALL(int, EVP_CipherInit_ex, (EVP_CIPHER_CTX* ctx, const EVP_CIPHER* cipher, ENGINE* impl, const unsigned char* key, const unsigned char* iv, int enc), (ctx, cipher, impl, key, iv, enc), 0)
CRYPTO_CALL(int, EVP_CipherUpdate, (EVP_CIPHER_CTX* ctx, unsigned char* out, int* outl, const unsigned char* in, int inl), (ctx, out, outl, in, inl), 0)
CRYPTO_CALL(int, EVP_CipherFinal_ex, (EVP_CIPHER_CTX* ctx, unsigned char* outm, int* outl), (ctx, outm, outl), 0)
CRYPTO_CALL(int, EVP_Digest, (const void* data, size_t count, unsigned char* md, unsigned int* size, const EVP_MD* type, ENGINE* impl), (data, count, md, size, type, impl), 0)
CRYPTO_CALL(int, EVP_EncodeBlock, (unsigned char* t, const unsigned char* f, int n), (t, f, n), 0)
CRYPTO_CALL(int, EVP_DecodeBlock, (unsigned char* t, const unsigned char* f, int n), (t, f, n), -1)
CRYPTO_CALL(const EVP_MD*, EVP_md5, (void), (), nullptr)
CRYPTO_CALL(const EVP_CIPHER*, EVP_des_ede_ecb, (void), (), nullptr)
// clang-format on
