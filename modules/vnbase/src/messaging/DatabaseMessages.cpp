#include <vnbase/messaging/DatabaseMessages.h>

#include <wx/intl.h>

namespace database_messages {

wxString Describe(vndb::DatabaseFailure failure, const std::string& path, const std::string& words)
{
    const wxString file = wxString::FromUTF8(path);
    switch (failure) {
    case vndb::DatabaseFailure::None:
        return wxString();
    case vndb::DatabaseFailure::Locked:
        return wxString::Format(_("Another program window is writing to the database %s and did not finish "
                                  "within %d seconds. Please try again when it has finished."),
                                file, vndb::kBusyTimeoutMilliseconds / 1000);
    case vndb::DatabaseFailure::Full:
        return wxString::Format(_("The disk holding the database %s is full."), file);
    case vndb::DatabaseFailure::ReadOnly:
        return wxString::Format(_("The database %s or its folder is read-only."), file);
    case vndb::DatabaseFailure::Damaged:
        return wxString::Format(_("The database %s is damaged."), file);
    case vndb::DatabaseFailure::Io:
        break;
    }
    wxString text = wxString::Format(_("The database %s could not be read or written."), file);
    if (!words.empty())
        text += " (" + wxString::FromUTF8(words) + ")";
    return text;
}

wxString Describe(const std::exception& error, const std::string& path)
{
    vndb::DatabaseFailure failure = vndb::ClassifyDatabaseError(error);
    // A statement the file refused for a cause of no other kind (a table it lacks, a rule of its
    // own) is still a failure of that file: its text would show the statement and its values.
    if (failure == vndb::DatabaseFailure::None && vndb::IsDatabaseError(error))
        failure = vndb::DatabaseFailure::Io;
    return Describe(failure, path, vndb::DatabaseErrorWords(error));
}

wxString SavedElsewhere()
{
    return _("The project was saved in another program window after it was opened here. Nothing was saved, "
             "so that those changes are not overwritten: close the project and open it again, or save your "
             "version as a new project.");
}

} // namespace database_messages
