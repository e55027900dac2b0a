' Writes an MSI's summary code page and subject, as Windows Installer
' reads them, into a UTF-16 text file, one a line.
' Usage: cscript //nologo summary.vbs PACKAGE.msi OUT.txt
Set installer = CreateObject("WindowsInstaller.Installer")
Set summary = installer.SummaryInformation(WScript.Arguments(0), 0)
Set out = CreateObject("Scripting.FileSystemObject").CreateTextFile(WScript.Arguments(1), True, True)
out.WriteLine summary.Property(1)
out.WriteLine summary.Property(3)
out.Close
