#!/usr/bin/env python3
"""Re-reads the shipped catalogue with a small reader of its own and checks
what the program relies on: the notation, the key sets and kinds of every
record, and that every id and name a record refers to exists.

    python3 tools/catalog/check_catalog.py [data/catalog]

The reader is written from the notation's rules, not from the writer in
notation.py, so a writer fault shows up here.
"""

import os
import re
import struct
import sys
import zipfile
import zlib

sys.dont_write_bytecode = True

BLANKS = b"\x00\x08\x09\x0a\x0d\x20"
HEX = b"0123456789ABCDEFabcdef"


def is_name_start(c):
    return c == 0x5F or 0x41 <= c <= 0x5A or 0x61 <= c <= 0x7A


def is_name_char(c):
    return is_name_start(c) or 0x30 <= c <= 0x39


class ReadError(Exception):
    pass


class Ident(str):
    executable = False


class Composite:
    def __init__(self, letter, ident):
        self.letter = letter
        self.ident = ident
        self.items = []


class Dictionary(Composite):
    def keys(self):
        return [k for k, _ in self.pairs]

    def __contains__(self, key):
        return any(k.lower() == key.lower() for k, _ in self.pairs)

    def __getitem__(self, key):
        for k, v in self.pairs:
            if k.lower() == key.lower():
                return v
        raise KeyError(key)


class Record(Composite):
    def __contains__(self, key):
        return key in self.definition

    def __getitem__(self, key):
        index = [k.lower() for k in self.definition.keys()].index(key.lower())
        return self.values.items[index]

    def keys(self):
        return self.definition.keys()


def same_record(a, b):
    return list(a.keys()) == list(b.keys()) and all(a[k] == b[k] for k in a.keys())


class Reader:
    def __init__(self, data):
        self.data = data
        self.pos = 0

    def peek(self):
        return self.data[self.pos] if self.pos < len(self.data) else None

    def take(self):
        c = self.peek()
        if c is None:
            raise ReadError("unexpected end")
        self.pos += 1
        return c

    def read(self):
        elements = []         # decoded objects not yet taken by a composite
        open_marks = []       # element-stack index of each open composite
        opened = [None]       # composites in opening order; entry 0 is nil
        named = {}
        while self.peek() is not None:
            token = self.token(opened, named)
            if token is None:
                continue
            kind, value = token
            if kind == "open":
                elements.append(value)
                opened.append(value)
                if value.ident:
                    if value.ident.lower() in named:
                        raise ReadError(f"composite name {value.ident} twice")
                    named[value.ident.lower()] = value
                open_marks.append(len(elements))
            elif kind == "close":
                if not open_marks:
                    raise ReadError("composite not opened")
                start = open_marks.pop()
                comp = elements[start - 1]
                self.init_composite(comp, elements[start:])
                del elements[start:]
            else:
                elements.append(value)
            if not open_marks and len(elements) == 1:
                return elements[0]
        raise ReadError("illegal nesting")

    @staticmethod
    def init_composite(comp, items):
        if comp.letter == "D":
            if len(items) % 2:
                raise ReadError("odd number of objects in dictionary")
            comp.pairs = []
            seen = set()
            for i in range(0, len(items), 2):
                key = items[i]
                if not isinstance(key, Ident) or key.executable:
                    raise ReadError(f"illegal dictionary key {key!r}")
                if key.lower() in seen:
                    raise ReadError(f"key {key} twice")
                seen.add(key.lower())
                comp.pairs.append((str(key), items[i + 1]))
        elif comp.letter == "R":
            if len(items) < 2 or not isinstance(items[0], Dictionary) or not isinstance(items[1], Composite) \
                    or items[1].letter != "A":
                raise ReadError("record needs a definition dictionary and a value array")
            comp.definition, comp.values = items[0], items[1]
            if len(comp.values.items) != len(comp.definition.pairs):
                raise ReadError("record value count differs from its definition")
        else:
            comp.items = list(items)

    def token(self, opened, named):
        c = self.peek()
        if c in BLANKS:
            while self.peek() is not None and self.peek() in BLANKS:
                self.pos += 1
            return None
        if c in b"0123456789+-$":
            return self.number()
        if c == 0x27:
            return "value", self.string()
        if c == 0x2F or is_name_start(c):
            return "value", self.name()
        if c == 0x5B:
            self.pos += 1
            letter = self.take()
            if not 0x41 <= letter <= 0x5A:
                raise ReadError("invalid composite type")
            after = self.take()
            ident = ""
            if after == 0x3A:
                start = self.pos
                if not is_name_start(self.peek() or 0):
                    raise ReadError("invalid composite ident")
                while self.peek() is not None and is_name_char(self.peek()):
                    self.pos += 1
                ident = self.data[start:self.pos].decode("cp1252")
            elif after not in BLANKS:
                raise ReadError("composite letter must be followed by ':' or a blank")
            letter = chr(letter)
            if letter not in "ABPDSR":
                raise ReadError(f"unknown composite type {letter}")
            comp = {"D": Dictionary, "R": Record}.get(letter, Composite)(letter, ident)
            return "open", comp
        if c == 0x5D:
            self.pos += 1
            return "close", None
        if c == 0x23:
            self.pos += 1
            b = self.take()
            if b not in b"01":
                raise ReadError("invalid boolean")
            return "value", b == 0x31
        if c == 0x40:
            self.pos += 1
            n = self.peek()
            if n is not None and 0x30 <= n <= 0x39:
                start = self.pos
                while self.peek() is not None and 0x30 <= self.peek() <= 0x39:
                    self.pos += 1
                k = int(self.data[start:self.pos])
                if k >= len(opened):
                    raise ReadError(f"pointer index ({k}) is out of bounds ({len(opened)})")
                return "value", opened[k]
            if n is not None and is_name_start(n):
                start = self.pos
                while self.peek() is not None and is_name_char(self.peek()):
                    self.pos += 1
                ident = self.data[start:self.pos].decode("cp1252").lower()
                if ident not in named:
                    raise ReadError(f"no composite object named '{ident}' found")
                return "value", named[ident]
            raise ReadError("invalid pointer")
        if c == 0x25:
            while self.peek() is not None and self.take() != 0x0D:
                pass
            return None
        raise ReadError(f"illegal character {chr(c)!r} at byte {self.pos}")

    def number(self):
        start = self.pos
        first = self.take()
        state = {0x24: "hex", 0x2B: "sign", 0x2D: "sign"}.get(first, "int")
        valid = state == "int"
        real = False
        while True:
            c = self.peek()
            if c is None:
                break
            if state == "hex" and c in HEX:
                valid = True
            elif state == "sign" and 0x30 <= c <= 0x39:
                state, valid = "int", True
            elif state == "int" and 0x30 <= c <= 0x39:
                pass
            elif state == "int" and c == 0x2E:
                state, real = "frac", True
            elif state in ("int", "frac") and c in b"Ee":
                state, real, valid = "exp", True, False
            elif state == "frac" and 0x30 <= c <= 0x39:
                pass
            elif state == "exp" and 0x30 <= c <= 0x39:
                valid = True
            elif state == "exp" and c in b"+-":
                valid = False
            else:
                break
            self.pos += 1
        text = self.data[start:self.pos].decode("ascii")
        if not valid:
            raise ReadError(f"invalid number {text}")
        if text.startswith("$"):
            return "value", int(text[1:], 16)
        return "value", float(text) if real else int(text)

    def string(self):
        self.pos += 1
        out = bytearray()
        while True:
            c = self.take()
            if c == 0x27:
                return bytes(out)
            if c != 0x40:
                out.append(c)
                continue
            e = self.take()
            if e == 0x6C:
                out.append(10)
            elif e == 0x6E:
                out.append(13)
            elif e in HEX:
                e2 = self.take()
                if e2 not in HEX:
                    raise ReadError("illegal escape sequence")
                out.append(int(bytes((e, e2)), 16))
            else:
                out.append(e)

    def name(self):
        literal = self.peek() == 0x2F
        if literal:
            self.pos += 1
            if not is_name_start(self.peek() or 0):
                raise ReadError("invalid ident character after '/'")
        start = self.pos
        while self.peek() is not None:
            c = self.peek()
            if is_name_char(c):
                self.pos += 1
            elif c in b".:":
                nxt = self.data[self.pos + 1] if self.pos + 1 < len(self.data) else 0
                if is_name_start(nxt):
                    self.pos += 1
                elif literal:
                    raise ReadError("separator not followed by a name start")
                else:
                    self.pos += 1
                    break
            else:
                break
        ident = Ident(self.data[start:self.pos].decode("cp1252"))
        ident.executable = not literal
        return ident


def read_file(path):
    with open(path, "rb") as f:
        data = f.read()
    if data.startswith(b"%SLE"):
        raise ReadError("scrambled files are not expected in the repository")
    return Reader(data).read()


# ------------------------------------------------------------- checks ----

REAL, INT, STR, BOOL = float, int, bytes, bool

MOT_COMMON = {k: t for k, t in (item.split(":") for item in """
Mot_AccMechLim:d Mot_CoolingInterface:s Mot_DefaultDriveId:l Mot_DirImgId:l Mot_ElMagMainInd:l
Mot_ElMagSubInd:l Mot_Fam:l Mot_FamSortInd:l Mot_Name:s Mot_NameExtension:s Mot_ProdStatus:l
Mot_SpeedMechLim:d Mot_UserGroup:l Mot_Variant:l MotAcc0PeakMinLimit:d MotFactNorm25:d
MotLossKoeffEddy:d MotLossKoeffHyst:d MotSinKomPowKorrFact:d MotTempCalc:d MotTempCoMax:d
MotTempComSup:l MotTempMax:d MotTempMin:d MotTempVirtMax:d Pri_Art_Kavrel:s Pri_Name:s
Pri_ProdStatus:l Pri_UserGroup:l Pri_WindingType:s PriActLen:d PriCoInd:d PriCoRes25:d
PriCoResTempCoeff:d PriDiam:d PriLen:d PriMass:d PriPhCurMax:d PriPhCurMaxRed:d PriPhNr:l
PriPolePitch:d PriVoltCalc:d PriVoltMax:d PriWireDiam:d SecDiam:d SecLen:d SecMagTempCoeff:d
SecMass:d SecMotFactScale:d ThermResVirt:d ThermTimeConstVirt:d Mot_IntegratedDriveId:l
Mot_PropFlags:l MotFricBear:d""".split())}
MOT_LINEAR = {k: t for k, t in (item.split(":") for item in """
Mot_DirImgIdMovSt:l Mot_LayImgSlidSuffix:s Mot_LayoutId1:l Mot_LayoutId2:l Mot_LayoutId3:l
Mot_LayoutId4:l Mot_LayoutId5:l MotFricHeat:d MotFricTypeDef:l MotFricTypeSup:l PriOrigPos:d
PriLinEndpieceLen:d PriLinLenMechLim1:d PriLinLenMechLim2:d PriLinSecDirDef:s
PriLinSecDirSupport:l PriLinSensAsymLen:d PriLinSensLenGap:d PriLinSensLenMag:d
Sec_Art_Kavrel:s Sec_Name:s Sec_ProdStatus:l Sec_UserGroup:l SecOrigPos:d SecFricWip:d
SecLinActLen:d SecLinEndpieceLen:d SecLinPolePitch:d""".split())}
KINDS = {"d": REAL, "l": INT, "s": STR, "b": BOOL}

REF = "RefId:l SortId:l Caption:s Ident:s Hint:s GroupId:l"
SECTIONS = {
    "RefImages": REF + " Image:s",
    "LayoutData": REF + """ Pri_ImgName:s Pri_ImageObjLength:d LayTypeInfo:s PriLen:d LayTypeSuffix:s
        Pri_PixAxCent_Y:l Pri_PixRefFront_X:l Pri_PixRefFront_Y:l Pri_PixRefBack_X:l Pri_PixRefBack_Y:l
        Sec_ImgName:s Sec_PixAxCent_Y:l Sec_PixRefFront_X:l Sec_PixRefFront_Y:l Sec_PixRefBack_X:l
        Sec_PixRefBack_Y:l""",
    "RefCoolingGroup": REF + " AmbName:s",
    "RefCoolingType": REF,
    "CoolingData": """CoolingInterface:s CoolingType:l ThermRes:d ThermTimeConst:d DefaultCooling:l
        LegacyCoolingFlag:l AddFlangeMass:d Hint_Description:s Hint_ImgId:l MotConstAtTCalc2nd:d
        MotPowCoupFact:d MotPowCoupFact2nd:d MotTempMax2nd:d ThermRes2nd:d""",
    "RefMotVariant": REF, "RefMotFamily": REF, "RefMotFamilyGroup": REF, "RefMotModCategory": REF,
    "RefModuleFamily": REF, "RefModuleFamilyGroup": REF, "RefMotPropFlags": REF,
    "RefLvtFamily": REF + """ LvtForceSwitchDist:d LvtForceSwitch_C1:d LvtForceSwitch_C3:d
        LvtForceSwitch_C5:d LvtForceSwitch_C7:d""",
    "RefCompRepl": "CompNameOld:s CompNameNew:s CompType:l CompReplMethod:l",
    "SupplyData": "Name:s Caption:s RefId:l SupType:l SupVolt:d SupCapacitance:d",
    "MotorLinData": " ".join(f"{k}:{t}" for k, t in {**MOT_COMMON, **MOT_LINEAR}.items()),
    "MotorRotData": " ".join(f"{k}:{t}" for k, t in MOT_COMMON.items()) + " SecRotInertia:d",
    "LevitorData": """Lvt_Name:s Lvt_Family:l Lvt_PropFlags:l Lvt_StName:s Lvt_SdName:s Lvt_StMass:d
        Lvt_SdMass:d Lvt_StDiam:d Lvt_SdDiam:d Lvt_StLen:d Lvt_SdLen:d Lvt_Force:d Lvt_FricForceMax:d
        Lvt_Stroke:d Lvt_ZeroPos:d Lvt_ZeroPosRev:d Lvt_PosSdActFrontIn:d Lvt_PosSdActFrontOut:d
        Lvt_PosSdActBackIn:d Lvt_PosSdActBackOut:d""",
    "LevitorKitData": """GroupName:s Item:s Name:s NameExtension:s PriKitMass:d SecKitMass:d
        Lvt_PriPosOffset:d Lvt_SecPosOffset:d Lvt_SecDirRev:b Lvt1_NrOfLvt:l Lvt2_NrOfLvt:l""",
    "ElectronicData": """EloName:s RefId:l EloPropFlags:l EloDcLinkVoltMin:d EloDcLinkVoltMax:d
        EloGainMax:d EloPhCurMax:d EloSupTypeDef:l EloTempComSup:l EloParEditMode:l
        EloThermModellCalc:l EloZkCapPerAxis:d EloCaption:s EloSupportSup:l EloSupVoltDefCust:d""",
    "CableData": "CabName:s CabNameExt:s CabLenRes:d",
    "ModuleLinData": """Mod_Name:s Mod_MotName:s Mod_Fam:l Mod_FamGroup:l Mod_GuideName:s Mod_Stroke:d
        Mod_ElMagMainInd:l Mod_ElMagSubInd:l ModPriLen:d PriLenMechLim1:d PriLenMechLim2:d
        ModPri_Mass:d ModSec_Mass:d ModPriOrigPos:d ModSecOrigPos:d ModSecLen:d Mod_ProdStatus:l
        ModFricBear:d ModFricTypeDef:l ModFricTypeSup:l Mod_AccMechLim:d Mod_SpeedMechLim:d
        DirMotPri_ModPri:l DirMotSec_ModSec:l DirMotSec_MotPri:l ModRot_MotName:s ModRot_DirImgId:l
        ModRot_MomentOfInertia:d ModRot_Friction:d ModRot_CoolingInterface:s Mod_CoolingInterface:s
        Mod_PropFlags:l Mod_IntegratedDriveId:l Mod_DirImgId:l Mod_DirImgIdMovSt:l Mod_LayoutId1:l
        Mod_LayoutId2:l Mod_LayoutId3:l Mod_LayoutId4:l Mod_LayoutId5:l""",
}
LAYOUT_PICTURE = re.compile(r"^Layout/([A-Za-z0-9_-]+)\.png$")


class Checker:
    def __init__(self, folder):
        self.folder = folder
        self.errors = []
        self.files = {}

    def fail(self, text):
        self.errors.append(text)

    def kind_ok(self, value, kind):
        if kind is INT:
            return isinstance(value, int) and not isinstance(value, bool)
        return isinstance(value, kind)

    def check_record(self, where, rec, key_kinds, exact=False):
        if not isinstance(rec, Record):
            self.fail(f"{where}: element is not a record")
            return False
        wanted = {k: KINDS[t] for k, t in (item.split(":") for item in key_kinds.split())}
        for key, kind in wanted.items():
            if key not in rec:
                self.fail(f"{where}: key {key} missing")
            elif not self.kind_ok(rec[key], kind):
                self.fail(f"{where}: key {key} holds {type(rec[key]).__name__}, not {kind.__name__}")
        if exact and set(rec.keys()) != set(wanted):
            self.fail(f"{where}: keys beyond the record definition: {set(rec.keys()) ^ set(wanted)}")
        return True

    def run(self):
        names = sorted(n for n in os.listdir(self.folder)
                       if n == "DEFAULT.DAT" or (n.startswith("Kavrel_") and n.endswith(".dat")))
        if "DEFAULT.DAT" not in names:
            self.fail("DEFAULT.DAT missing")
            return
        for name in ["DEFAULT.DAT"] + [n for n in names if n != "DEFAULT.DAT"]:
            try:
                root = read_file(os.path.join(self.folder, name))
            except ReadError as e:
                self.fail(f"{name}: {e}")
                continue
            if not isinstance(root, Dictionary):
                self.fail(f"{name}: root is not a dictionary")
                continue
            self.files[name] = root
            if root["FileFormat"] != 16:
                self.fail(f"{name}: FileFormat is not 16")
            for section, key_kinds in SECTIONS.items():
                if section in root:
                    arr = root[section]
                    for i, rec in enumerate(arr.items):
                        self.check_record(f"{name} {section}[{i}]", rec, key_kinds,
                                          exact=section in ("MotorLinData", "MotorRotData"))
        if "DEFAULT.DAT" not in self.files:
            return
        self.check_base()
        self.check_references()
        self.check_physics()
        self.check_archive()

    def section(self, key):
        for name, root in self.files.items():
            if key in root:
                for rec in root[key].items:
                    yield name, rec

    def check_base(self):
        base = self.files.get("DEFAULT.DAT")
        if base is None:
            return
        for key in ("CompanyData", "NewLinData", "NewRotData", "SupplyData", "Various", "FileVersion", "FileDate"):
            if key not in base:
                self.fail(f"DEFAULT.DAT: {key} missing")
        company = base["CompanyData"]
        if not company["ApplName"]:
            self.fail("ApplName is empty")
        for logo in ("Logo", "PrintLogo"):
            data = company[logo]
            if data[:2] != b"BM" or struct.unpack_from("<I", data, 2)[0] != len(data):
                self.fail(f"{logo} is not a complete bitmap file")
        for key in ("BomUrl", "UpdateUrl"):
            if not base["Various"][key].startswith(b"https://"):
                self.fail(f"Various {key} is no address")
        for name, root in self.files.items():
            if name != "DEFAULT.DAT":
                for key in ("CompanyData", "NewLinData", "NewRotData", "SupplyData", "Various", "RefCompRepl"):
                    if key in root:
                        self.fail(f"{name}: {key} belongs to the base file only")

    def check_references(self):
        def ids(section):
            return {rec["RefId"] for _, rec in self.section(section)}

        # The loader keeps the first entry of an id and skips id 0, so either
        # would silently lose data.
        for section in ("RefImages", "LayoutData", "RefCoolingGroup", "RefCoolingType", "RefMotVariant",
                        "RefMotFamily", "RefMotFamilyGroup", "RefMotModCategory", "RefLvtFamily",
                        "RefModuleFamily", "RefModuleFamilyGroup", "RefMotPropFlags", "ElectronicData",
                        "SupplyData"):
            seen = [rec["RefId"] for _, rec in self.section(section)]
            if 0 in seen or len(seen) != len(set(seen)):
                self.fail(f"{section}: id 0 or an id used twice")
        images, layouts = ids("RefImages"), ids("LayoutData")
        variants, families, groups, categories = (ids("RefMotVariant"), ids("RefMotFamily"),
                                                  ids("RefMotFamilyGroup"), ids("RefMotModCategory"))
        drives = {rec["RefId"]: rec for _, rec in self.section("ElectronicData")}
        supplies = {rec["RefId"]: rec for _, rec in self.section("SupplyData")}
        cooling_types = {rec["RefId"]: rec for _, rec in self.section("RefCoolingType")}
        interfaces = {}
        for _, rec in self.section("CoolingData"):
            interfaces.setdefault(rec["CoolingInterface"], []).append(rec)
            if rec["CoolingType"] not in cooling_types:
                self.fail(f"cooling {rec['CoolingInterface']}: type {rec['CoolingType']} unknown")
            if rec["Hint_ImgId"] and rec["Hint_ImgId"] not in images:
                self.fail(f"cooling {rec['CoolingInterface']}: hint image unknown")
        for cid, rec in cooling_types.items():
            if rec["GroupId"] not in ids("RefCoolingGroup"):
                self.fail(f"cooling type {cid}: group unknown")
        for _, rec in self.section("RefMotFamily"):
            if rec["GroupId"] not in groups:
                self.fail(f"family {rec['RefId']}: group unknown")
        for section in ("RefMotFamilyGroup", "RefModuleFamilyGroup"):
            for _, rec in self.section(section):
                if rec["GroupId"] not in categories:
                    self.fail(f"{section} {rec['RefId']}: category unknown")
        for _, rec in self.section("RefModuleFamily"):
            if rec["GroupId"] not in ids("RefModuleFamilyGroup"):
                self.fail(f"module family {rec['RefId']}: group unknown")

        motors = {}
        for kind in ("MotorLinData", "MotorRotData"):
            for file, rec in self.section(kind):
                name = rec["Mot_Name"]
                where = f"{file} {name.decode('cp1252')}"
                if (kind, name) in motors:
                    # A supplementary file may repeat a motor of an earlier file
                    # (the loader keeps the first); anything else is a clash.
                    first_file, first = motors[(kind, name)]
                    if file == first_file or not same_record(rec, first):
                        self.fail(f"{where}: name used twice")
                    continue
                motors[(kind, name)] = (file, rec)
                if rec["Mot_Variant"] not in variants or rec["Mot_Fam"] not in families:
                    self.fail(f"{where}: variant or family unknown")
                if rec["Mot_CoolingInterface"] not in interfaces:
                    self.fail(f"{where}: cooling interface unknown")
                else:
                    defaults = [c for c in interfaces[rec["Mot_CoolingInterface"]] if c["DefaultCooling"]]
                    if len(defaults) != 1:
                        self.fail(f"{where}: cooling interface needs exactly one default variant")
                if rec["Mot_DirImgId"] not in images:
                    self.fail(f"{where}: direction image unknown")
                integrated = rec["Mot_IntegratedDriveId"]
                drive = drives.get(integrated if integrated > 0 else rec["Mot_DefaultDriveId"])
                if drive is None:
                    self.fail(f"{where}: default or integrated drive unknown")
                elif integrated <= 0:
                    mask = drive[f"EloSupportMotFam_{rec['Mot_ElMagMainInd']}"]
                    if not mask >> (rec["Mot_ElMagSubInd"] % 32) & 1:
                        self.fail(f"{where}: the default drive cannot run this motor")
                if rec["PriPhNr"] not in (2, 3):
                    self.fail(f"{where}: phase count")
                if kind == "MotorLinData":
                    if rec["Mot_DirImgIdMovSt"] not in images:
                        self.fail(f"{where}: moving-stator image unknown")
                    for i in range(1, 6):
                        lid = rec[f"Mot_LayoutId{i}"]
                        if lid and lid not in layouts:
                            self.fail(f"{where}: layout {lid} unknown")
                    if not rec["Mot_PropFlags"] >> 14 & 1:
                        self.fail(f"{where}: a moving slider must be allowed (flag 15)")
        motor_names = {name for _, name in motors}
        for file, rec in self.section("ModuleLinData"):
            if (("MotorLinData", rec["Mod_MotName"]) not in motors
                    or rec["ModRot_MotName"] and ("MotorRotData", rec["ModRot_MotName"]) not in motors):
                self.fail(f"module {rec['Mod_Name']}: base motor unknown")
            if rec["Mod_CoolingInterface"] not in interfaces:
                self.fail(f"module {rec['Mod_Name']}: cooling interface unknown")
            if rec["Mod_LayoutId1"] not in layouts:
                self.fail(f"module {rec['Mod_Name']}: layout unknown")
        levitors = {rec["Lvt_Name"] for _, rec in self.section("LevitorData")}
        lvt_families = ids("RefLvtFamily")
        for _, rec in self.section("LevitorData"):
            if rec["Lvt_Family"] not in lvt_families:
                self.fail(f"Levitor {rec['Lvt_Name']}: family unknown")
            zones = [rec[k] for k in ("Lvt_PosSdActFrontIn", "Lvt_PosSdActFrontOut",
                                      "Lvt_PosSdActBackIn", "Lvt_PosSdActBackOut")]
            if zones != sorted(zones):
                self.fail(f"Levitor {rec['Lvt_Name']}: active zones out of order")
        for _, rec in self.section("RefLvtFamily"):
            c = [rec[f"LvtForceSwitch_C{i}"] for i in (1, 3, 5, 7)]
            if abs(c[0] - c[1] + c[2] - c[3]) < 1e-9:
                self.fail(f"Levitor family {rec['RefId']}: switch cannot be normalised")
        for _, rec in self.section("LevitorKitData"):
            for n in (1, 2):
                if rec[f"Lvt{n}_NrOfLvt"] > 0 and rec[f"Lvt{n}_Name"] not in levitors:
                    self.fail(f"kit {rec['Item']}: Levitor unknown")
        for _, rec in self.section("ElectronicData"):
            if rec["EloSupTypeDef"] not in supplies:
                self.fail(f"drive {rec['EloName']}: default supply unknown")
            accepted = {i + 1 for i in range(32) if rec["EloSupportSup"] >> i & 1}
            if not accepted <= set(supplies):
                self.fail(f"drive {rec['EloName']}: accepts supplies that do not exist")
            if not rec["EloSupportSup"] >> (rec["EloSupTypeDef"] - 1) & 1:
                self.fail(f"drive {rec['EloName']}: default supply not accepted")
        custom = [s for s in supplies.values() if s["SupVolt"] == 0.0]
        if sorted(s["SupType"] for s in custom) != [0, 1, 2]:
            self.fail("there must be one custom supply per supply type")
        if sum(1 for d in drives.values() if d["EloPropFlags"] & 1) != 1:
            self.fail("there must be one custom drive")
        cables = {rec["CabName"] for _, rec in self.section("CableData")}
        drive_names = {rec["EloName"] for _, rec in self.section("ElectronicData")}
        for _, rec in self.section("RefCompRepl"):
            pool = {1: motor_names, 2: drive_names, 3: cables}[rec["CompType"]]
            if rec["CompNameNew"] not in pool:
                self.fail(f"replacement {rec['CompNameOld']}: successor unknown")
        base = self.files.get("DEFAULT.DAT")
        supply_names = {s["Name"] for s in supplies.values()}
        idents = {rec["Ident"] for rec in cooling_types.values()}
        for key, kind in (("NewLinData", "MotorLinData"), ("NewRotData", "MotorRotData")):
            g = base[key]["GlobalSettings"]
            if (kind, g["MotorType"]) not in motors:
                self.fail(f"{key}: motor unknown")
            if g["ElectronicType"] not in drive_names or g["SupplyType"] not in supply_names \
                    or g["CableType"] not in cables or g["CoolingType"] not in idents:
                self.fail(f"{key}: a component name is unknown")
            for required in ("LoadMass", "LoadDryFriction", "LoadViscousFriction", "LoadAngle",
                             "InfoTitle", "InfoAuthor", "InfoCompany", "InfoComments", "CableLength"):
                if required not in g:
                    self.fail(f"{key}: {required} missing")
            for seg in base[key]["SegmentDataArray"].items:
                for required in ("Name", "SegmentIndex", "StartTime", "StartStroke", "DeltaTime", "DeltaStroke",
                                 "Mass", "Par1", "Par2", "Par3", "SampleCount"):
                    if required not in seg:
                        self.fail(f"{key}: segment key {required} missing")

    def check_physics(self):
        """Stroke ranges and force figures recomputed from the values as
        written, with the program's formulas (regular mounting, 25 C)."""
        interfaces = {}
        for _, rec in self.section("CoolingData"):
            if rec["DefaultCooling"]:
                interfaces[rec["CoolingInterface"]] = rec
        modules = {}
        for _, rec in self.section("ModuleLinData"):
            modules.setdefault(rec["Mod_MotName"], []).append(rec)
        for kind in ("MotorLinData", "MotorRotData"):
            for _, m in self.section(kind):
                name = m["Mot_Name"].decode("cp1252")
                res = lambda t: m["PriCoRes25"] * (m["PriCoResTempCoeff"] * (t - 25) + 1)  # noqa: E731
                factor = m["SecMotFactScale"] * m["MotFactNorm25"]
                if kind == "MotorLinData":
                    strokes = linear_strokes(m, m["PriLinLenMechLim1"], m["PriLinLenMechLim2"])
                    factor *= strokes["act_max"] / m["PriActLen"]
                    if strokes["short"] < 0.02 or strokes["long"] < strokes["short"] - 1e-9:
                        self.fail(f"{name}: stroke ranges {strokes['short']:.3f} / {strokes['long']:.3f}")
                    for mod in modules.get(m["Mot_Name"], []):
                        ms = linear_strokes(m, mod["PriLenMechLim1"], mod["PriLenMechLim2"])
                        if abs(ms["short"] - mod["Mod_Stroke"]) > 1e-6:
                            self.fail(f"module {mod['Mod_Name']}: stroke {ms['short']:.4f} != Mod_Stroke")
                u = m["PriVoltCalc"] / (3 ** 0.5 if m["PriPhNr"] == 3 else 1)
                peak = min(m["PriPhCurMax"], u / res(m["MotTempCalc"])) * factor
                cooling = interfaces.get(m["Mot_CoolingInterface"])
                if cooling is None:
                    continue
                power = (m["MotTempMax"] - 25) / cooling["ThermRes"]
                cont = (2 * power / (m["PriPhNr"] * m["MotSinKomPowKorrFact"] * res(m["MotTempMax"]))) ** 0.5 * factor
                if not 2.0 <= peak / cont <= 6.0:
                    self.fail(f"{name}: peak / continuous force {peak / cont:.2f}")

    def check_archive(self):
        path = os.path.join(self.folder, "resources.zip")
        with zipfile.ZipFile(path) as z:
            registered = set()
            for info in z.infolist():
                m = LAYOUT_PICTURE.match(info.filename)
                if m:
                    registered.add(m.group(1).encode())
                    problem = png_problem(z.read(info))
                    if problem:
                        self.fail(f"{info.filename}: {problem}")
        for _, rec in self.section("RefImages"):
            problem = png_problem(rec["Image"])
            if problem:
                self.fail(f"image {rec['RefId']}: {problem}")
        for _, rec in self.section("LayoutData"):
            if rec["Pri_ImgName"] not in registered:
                self.fail(f"layout {rec['RefId']}: stator picture missing from resources.zip")
            if b"%s" not in rec["Sec_ImgName"]:
                self.fail(f"layout {rec['RefId']}: slider picture name has no %s")
        for _, rec in self.section("MotorLinData"):
            for i in range(1, 6):
                lid = rec[f"Mot_LayoutId{i}"]
                for _, lay in self.section("LayoutData"):
                    if lay["RefId"] == lid:
                        pic = lay["Sec_ImgName"].replace(b"%s", rec["Mot_LayImgSlidSuffix"])
                        if pic not in registered:
                            self.fail(f"{rec['Mot_Name']}: slider picture {pic} missing")


def png_problem(data):
    """Why data is not a complete 8-bit RGB PNG, or an empty string."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return "no PNG signature"
    pos, width, height, idat = 8, 0, 0, b""
    while pos < len(data):
        if pos + 12 > len(data):
            return "truncated"
        length, kind = struct.unpack_from(">I4s", data, pos)
        if pos + 12 + length > len(data):
            return "truncated"
        body = data[pos + 4:pos + 8 + length]
        if zlib.crc32(body) & 0xFFFFFFFF != struct.unpack_from(">I", data, pos + 8 + length)[0]:
            return f"bad CRC in {kind!r}"
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack_from(">IIBB", body, 4)
            if (depth, colour) != (8, 2):
                return "not 8-bit RGB"
        elif kind == b"IDAT":
            idat += body[4:]
        elif kind == b"IEND":
            break
        pos += 12 + length
    try:
        raw = zlib.decompress(idat)
    except zlib.error as e:
        return f"image data does not inflate: {e}"
    return "" if width and len(raw) == height * (1 + 3 * width) else "image data has the wrong size"


def linear_strokes(m, lim1, lim2):
    """Standard and extended stroke of a linear motor record."""
    la, ls, gap = m["PriActLen"], m["SecLinActLen"], m["PriLinSensLenGap"]
    length = m["SecLen"]
    edge = abs(ls - (la + gap)) / 2
    act_max = la if ls >= la + gap else ls - gap
    zero = length - m["SecLinEndpieceLen"] - m["PriLinEndpieceLen"] - (la + ls + gap) / 2
    mech_min, mech_max = lim1 - zero, length + lim2 - zero
    em_min = m["PriLinSensAsymLen"] - (ls - m["PriLinSensLenMag"]) / 2
    em_max = (ls - m["PriLinSensLenMag"]) / 2 + m["PriLinSensAsymLen"]
    long_range = min(mech_max, em_max) - max(mech_min, em_min)
    short_range = min(mech_max, edge) - max(mech_min, -edge)
    return dict(short=short_range, long=long_range, act_max=act_max)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "data", "catalog")
    checker = Checker(folder)
    checker.run()
    for e in checker.errors:
        print("error:", e)
    counts = {k: sum(1 for _ in checker.section(k)) for k in ("MotorLinData", "MotorRotData", "ElectronicData",
                                                               "SupplyData", "CableData", "ModuleLinData",
                                                               "LevitorData", "LevitorKitData", "CoolingData")}
    print(f"{len(checker.files)} files read; " + ", ".join(f"{k} {v}" for k, v in counts.items()))
    sys.exit(1 if checker.errors else 0)


if __name__ == "__main__":
    main()
