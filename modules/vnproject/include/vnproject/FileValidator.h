#pragma once

#include <vnproject/DBRecords.h>

#include <wx/string.h>

#include <vector>

class ChecksumCalculator;

// Check of installed files against the checksums the master database holds.
class IFileValidator
{
public:
    virtual ~IFileValidator() = default;
    // True when every listed file (relative to the parent of directory) has its stored checksum.
    virtual bool ValidateCheckSums(const wxString& directory,
                                   const std::vector<DBObjects::Checksum>& checksums) const = 0;
    // The checksum text of a file; empty when it cannot be opened.
    virtual wxString CalculateChecksum(const wxString& path) const = 0;
};

class FileValidator : public IFileValidator
{
public:
    // The calculator must outlive the validator.
    explicit FileValidator(const ChecksumCalculator& calculator) : m_calculator(calculator) {}
    bool ValidateCheckSums(const wxString& directory,
                           const std::vector<DBObjects::Checksum>& checksums) const override;
    wxString CalculateChecksum(const wxString& path) const override;

private:
    const ChecksumCalculator& m_calculator;
};
