"""The release files beside the tested program: the zip and what it holds,
the sums, the manifests, the fixed times and the optional signature."""

import hashlib
import json
import os
import shutil
import struct
import subprocess
import tempfile
import time
import unittest
import zipfile

from harness import EXE, TOOLS

RELEASE = os.environ.get("ZELVARO_RELEASE_DIR", "")
VERSION = os.environ.get("ZELVARO_VERSION", "")
ICON = os.environ.get("ZELVARO_ICON", "")
WEB = os.environ.get("ZELVARO_WEB_ADDRESS", "")
ZIP = f"zelvaro-{VERSION}-win32.zip"
SETUP = f"zelvaro-{VERSION}-setup.exe"


def read(path):
    with open(path, "rb") as f:
        return f.read()


def sha256(path):
    return hashlib.sha256(read(path)).hexdigest()


def pe_timestamp(data):
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    assert data[pe:pe + 4] == b"PE\0\0"
    return struct.unpack_from("<I", data, pe + 8)[0]


def commit_time():
    out = subprocess.run(["git", "-C", os.path.dirname(TOOLS), "log", "-1", "--format=%ct"],
                         capture_output=True, text=True, check=True)
    return int(out.stdout)


class ReleaseFiles(unittest.TestCase):
    def test_zip_holds_the_tested_exe_and_the_readme(self):
        with zipfile.ZipFile(os.path.join(RELEASE, ZIP)) as z:
            self.assertEqual(z.namelist(), ["README.txt", "zelvaro.exe"])
            self.assertEqual(z.read("zelvaro.exe"), read(EXE))
            readme = z.read("README.txt").decode("ascii")
            times = {info.date_time for info in z.infolist()}
            extras = [info.extra for info in z.infolist()]
        for words in (VERSION, "F10", "zelvaro.ini", "Accelerator", "Dwell click", "AutoClick",
                      "About", "SmartScreen", '"More info"', '"Run anyway"', "overflow",
                      "administrator"):
            self.assertIn(words, readme)
        self.assertNotIn("\n", readme.replace("\r\n", ""), "README.txt has bare line feeds")
        # One fixed time, the last commit's (a zip holds local time, ours is UTC,
        # in steps of two seconds, which zip rounds up), and no extra fields
        # with owners or further times.
        t = time.gmtime((commit_time() + 1) & ~1)
        self.assertEqual(times, {tuple(t)[:6]})
        self.assertEqual(extras, [b"", b""])

    def test_exe_carries_no_link_time(self):
        for path in (EXE, os.path.join(RELEASE, "zelvaro.exe")):
            self.assertEqual(pe_timestamp(read(path)), 0, path)
        self.assertEqual(read(os.path.join(RELEASE, "zelvaro.exe")), read(EXE))

    def test_sums_and_manifests_name_the_files_as_built(self):
        sums = {}
        with open(os.path.join(RELEASE, "SHA256SUMS")) as f:
            for line in f:
                digest, name = line.split()
                sums[name] = digest
        self.assertEqual(sums, {ZIP: sha256(os.path.join(RELEASE, ZIP)),
                                SETUP: sha256(os.path.join(RELEASE, SETUP))})

        winget = os.path.join(RELEASE, "winget")
        installer = open(os.path.join(winget, "Zelvaro.Zelvaro.installer.yaml")).read()
        for line in ("PackageVersion: " + VERSION, "InstallerType: nullsoft", "Scope: user",
                     "InstallerType: zip", "NestedInstallerType: portable",
                     "InstallerSha256: " + sums[SETUP].upper(),
                     "InstallerSha256: " + sums[ZIP].upper(),
                     "ManifestType: installer"):
            self.assertIn(line + "\n", installer)
        self.assertIn(f"InstallerUrl: {WEB}download/{SETUP}\n", installer)
        version = open(os.path.join(winget, "Zelvaro.Zelvaro.yaml")).read()
        self.assertIn("ManifestType: version\n", version)
        self.assertIn("DefaultLocale: en-US\n", version)
        locale = open(os.path.join(winget, "Zelvaro.Zelvaro.locale.en-US.yaml")).read()
        self.assertIn("ManifestType: defaultLocale\n", locale)
        self.assertIn(f"PackageVersion: {VERSION}\n", locale)

        with open(os.path.join(RELEASE, "scoop", "zelvaro.json")) as f:
            scoop = json.load(f)
        self.assertEqual(scoop["version"], VERSION)
        self.assertEqual(scoop["hash"], sums[ZIP])
        self.assertEqual(scoop["url"], f"{WEB}download/{ZIP}")
        self.assertEqual(scoop["persist"], "zelvaro.ini")
        self.assertEqual(scoop["bin"], "zelvaro.exe")

    def test_signing_with_a_certificate_and_none_without(self):
        work = tempfile.mkdtemp(prefix="zelvaro-sign-")
        self.addCleanup(shutil.rmtree, work, True)
        cert, key = os.path.join(work, "cert.pem"), os.path.join(work, "key.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                        "-subj", "/CN=Zelvaro throw-away test", "-keyout", key, "-out", cert],
                       check=True, capture_output=True)
        out = os.path.join(work, "release")
        env = dict(os.environ, ZELVARO_SIGN_CERT=cert, ZELVARO_SIGN_KEY=key)
        subprocess.run(["bash", os.path.join(TOOLS, "package"), EXE, ICON, VERSION, WEB, out],
                       env=env, check=True, capture_output=True)

        def verify(path):
            return subprocess.run(["osslsigncode", "verify", "-CAfile", cert, "-in", path],
                                  capture_output=True, text=True)

        with zipfile.ZipFile(os.path.join(out, ZIP)) as z:
            z.extract("zelvaro.exe", work)
        for path in (os.path.join(out, "zelvaro.exe"), os.path.join(work, "zelvaro.exe"),
                     os.path.join(out, SETUP)):
            result = verify(path)
            self.assertEqual(result.returncode, 0, path + "\n" + result.stdout + result.stderr)
        # The built files carry no signature.
        for path in (EXE, os.path.join(RELEASE, SETUP)):
            self.assertNotEqual(verify(path).returncode, 0, path)


if __name__ == "__main__":
    unittest.main()
