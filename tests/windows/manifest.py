"""Prints what a Windows program manifest (read from stdin) asks of
Windows, one fact a line, sorted, so a test can compare it with a list."""
import sys
import xml.etree.ElementTree as ET

V1 = "{urn:schemas-microsoft-com:asm.v1}"
V3 = "{urn:schemas-microsoft-com:asm.v3}"
COMPAT = "{urn:schemas-microsoft-com:compatibility.v1}"
SETTINGS_2005 = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"
SETTINGS_2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"

root = ET.fromstring(sys.stdin.buffer.read())
facts = []
if root.tag != V1 + "assembly":
    sys.exit("not an assembly manifest")
me = root.find(V1 + "assemblyIdentity")
facts.append("identity %s %s %s" % (me.get("type"), me.get("name"), me.get("version")))
for dep in root.iter(V1 + "dependentAssembly"):
    d = dep.find(V1 + "assemblyIdentity")
    facts.append("dependency %s %s %s %s %s" % (d.get("name"), d.get("version"), d.get("processorArchitecture"),
                                               d.get("publicKeyToken"), d.get("language")))
for level in root.iter(V3 + "requestedExecutionLevel"):
    facts.append("execution level %s uiAccess=%s" % (level.get("level"), level.get("uiAccess")))
for os in root.iter(COMPAT + "supportedOS"):
    facts.append("supportedOS " + os.get("Id"))
for aware in root.iter(SETTINGS_2005 + "dpiAware"):
    facts.append("dpiAware " + aware.text.strip())
for awareness in root.iter(SETTINGS_2016 + "dpiAwareness"):
    facts.append("dpiAwareness " + awareness.text.strip())
print("\n".join(sorted(facts)))
