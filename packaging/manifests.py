"""Writes the winget and Scoop manifests of one release from its version,
its web address and the hashes in OUT_DIR/SHA256SUMS. Nothing is published:
the download addresses are placeholders under the web address.

    python3 packaging/manifests.py VERSION WEB_ADDRESS OUT_DIR
"""

import json
import os
import sys

IDENTIFIER = "Zelvaro.Zelvaro"
MANIFEST_VERSION = "1.6.0"
DESCRIPTION = "Mouse accelerator, dwell click and F10 auto-click for Windows"


def main():
    version, web, out = sys.argv[1:4]
    web = web.rstrip("/") + "/"
    zip_name = f"zelvaro-{version}-win32.zip"
    setup_name = f"zelvaro-{version}-setup.exe"
    sums = {}
    with open(os.path.join(out, "SHA256SUMS")) as f:
        for line in f:
            digest, name = line.split()
            sums[name] = digest
    url = lambda name: f"{web}download/{name}"

    def yaml(kind, body):
        schema = f"https://aka.ms/winget-manifest.{kind}.{MANIFEST_VERSION}.schema.json"
        return (f"# yaml-language-server: $schema={schema}\n"
                f"PackageIdentifier: {IDENTIFIER}\nPackageVersion: {version}\n" + body +
                f"ManifestType: {kind}\nManifestVersion: {MANIFEST_VERSION}\n")

    winget = {
        f"{IDENTIFIER}.yaml": yaml("version", "DefaultLocale: en-US\n"),
        f"{IDENTIFIER}.installer.yaml": yaml("installer", f"""\
MinimumOSVersion: 10.0.0.0
Installers:
  - Architecture: x86
    InstallerType: nullsoft
    Scope: user
    InstallerUrl: {url(setup_name)}
    InstallerSha256: {sums[setup_name].upper()}
    ProductCode: Zelvaro
    UpgradeBehavior: install
  - Architecture: x86
    InstallerType: zip
    NestedInstallerType: portable
    NestedInstallerFiles:
      - RelativeFilePath: zelvaro.exe
        PortableCommandAlias: zelvaro
    InstallerUrl: {url(zip_name)}
    InstallerSha256: {sums[zip_name].upper()}
"""),
        f"{IDENTIFIER}.locale.en-US.yaml": yaml("defaultLocale", f"""\
PackageLocale: en-US
Publisher: Zelvaro
PublisherUrl: {web}
PackageName: Zelvaro
PackageUrl: {web}
License: Freeware
ShortDescription: {DESCRIPTION}.
Tags:
  - accessibility
  - autoclick
  - dwell-click
  - mouse
"""),
    }
    folder = os.path.join(out, "winget")
    os.makedirs(folder, exist_ok=True)
    for name, text in winget.items():
        with open(os.path.join(folder, name), "w", newline="\n") as f:
            f.write(text)

    # Scoop links a persisted file in by a hard link, and makes a folder of a
    # name it has no file for; so the settings file is made empty before the
    # first install, and copied back before an update in case the program
    # replaced the linked file with a new one.
    scoop = {
        "version": version,
        "description": DESCRIPTION + ".",
        "homepage": web,
        "license": "Freeware",
        "url": url(zip_name),
        "hash": sums[zip_name],
        "bin": "zelvaro.exe",
        "shortcuts": [["zelvaro.exe", "Zelvaro"]],
        "pre_install": "if (!(Test-Path \"$persist_dir\\zelvaro.ini\")) "
                       "{ New-Item \"$dir\\zelvaro.ini\" -ItemType File | Out-Null }",
        "pre_uninstall": "if (Test-Path \"$persist_dir\") { Copy-Item \"$dir\\zelvaro.ini\" "
                         "\"$persist_dir\\zelvaro.ini\" -Force -ErrorAction SilentlyContinue }",
        "persist": "zelvaro.ini",
    }
    folder = os.path.join(out, "scoop")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "zelvaro.json"), "w", newline="\n") as f:
        json.dump(scoop, f, indent=4)
        f.write("\n")


if __name__ == "__main__":
    main()
