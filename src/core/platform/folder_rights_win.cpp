#include "platform/folder_rights.h"

#include <windows.h>
// After windows.h, which they need.
#include <aclapi.h>
#include <sddl.h>
#include <string>

namespace platform {

bool restrictChangesToAdministrators(const QString& folder) {
    // Protected (P): nothing inherited from above. Each entry applies to the folder, its folders
    // and its files (OICI). 0x1200a9 is read and execute.
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(
            L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;BU)", SDDL_REVISION_1, &descriptor, nullptr))
        return false;
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL acl = nullptr;
    DWORD result = ERROR_INVALID_ACL;
    if (GetSecurityDescriptorDacl(descriptor, &present, &acl, &defaulted) && present) {
        std::wstring path = folder.toStdWString();
        // Set through the path, the entries also reach what is below it now.
        result = SetNamedSecurityInfoW(path.data(), SE_FILE_OBJECT,
                                       DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr,
                                       nullptr, acl, nullptr);
    }
    LocalFree(descriptor);
    return result == ERROR_SUCCESS;
}

} // namespace platform
