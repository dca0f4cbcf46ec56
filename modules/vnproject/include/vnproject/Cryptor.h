#pragma once

#include <string>

class CredentialKey;

// Scrambles and restores short stored texts (proxy settings, credentials). The transformation
// is its own inverse: the same call scrambles a clear text and restores a scrambled one. The key
// material comes from the installation settings (credential_user_password,
// credential_owner_password, credential_document_id), overridable by environment variables;
// missing settings make the first call throw std::runtime_error.
class Cryptor
{
public:
    static std::string EncryptString(const std::string& text);
    static std::string DecryptString(const std::string& text);
    static std::wstring EncryptString(const std::wstring& text);
    static std::wstring DecryptString(const std::wstring& text);

private:
    static const CredentialKey* GetCryptor();
    static const CredentialKey* ms_cryptor;
};
