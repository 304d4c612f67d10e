#!/usr/bin/env python3
"""Builds the Kavrel demo component catalogue from the tables in tables/.

    python3 tools/catalog/generate.py            # writes data/catalog/
    python3 tools/catalog/generate.py --summary  # also prints the key figures
    python3 tools/catalog/generate.py --scale 20 --out /tmp/big  # benchmark catalogue

Every motor value is derived from a few physical parameters per family and
stator, and the derived figures are checked against the ranges a real product
line would show (Catalogue.check_linear and the other checks); a table edit that breaks them stops the
build with a message instead of shipping an inconsistent catalogue.
"""

import argparse
import csv
import io
import math
import os
import sys
import tempfile
import zipfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import check_catalog  # noqa: E402
import drawings  # noqa: E402
from notation import Array, Binary, Dict, Record, Writer  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
TABLES = os.path.join(HERE, "tables")
REPO = os.path.dirname(os.path.dirname(HERE))
OUT = os.path.join(REPO, "data", "catalog")

FILE_FORMAT = 16
SQRT3 = math.sqrt(3.0)
RES_TEMP_COEFF = 0.0039          # copper, 1/K
H_KF, H_RES = 0.55, 0.55 ** 2    # second winding: fewer turns of thicker wire
COPPER_STRANDED = 0.0175         # Ohm mm2/m of a stranded copper conductor at 20 C
REDUCED_CURRENT = 0.5            # peak current without the drive's thermal model
SUPPLY_LINK = {72: 72.0, 400: 400.0 * math.sqrt(2.0)}
DRIVE_GAIN = {72: 0.93, 400: 0.92}
# Ids of the pictures and layout records that drawings.py defines.
IMG_DIR_SLIDER, IMG_DIR_STATOR, IMG_DIR_ROTARY, IMG_DIR_MODULE = 1, 2, 3, 5
LAYOUT_MODULE = 141
LAYOUT_INTEGRATED = 113

# Parameter names of the two motor record kinds, in definition order.
MOT_COMMON = """Mot_AccMechLim Mot_CoolingInterface Mot_DefaultDriveId Mot_DirImgId
Mot_ElMagMainInd Mot_ElMagSubInd Mot_Fam Mot_FamSortInd Mot_Name Mot_NameExtension
Mot_ProdStatus Mot_SpeedMechLim Mot_UserGroup Mot_Variant MotAcc0PeakMinLimit
MotFactNorm25 MotLossKoeffEddy MotLossKoeffHyst MotSinKomPowKorrFact MotTempCalc
MotTempCoMax MotTempComSup MotTempMax MotTempMin MotTempVirtMax Pri_Art_Kavrel Pri_Name
Pri_ProdStatus Pri_UserGroup Pri_WindingType PriActLen PriCoInd PriCoRes25
PriCoResTempCoeff PriDiam PriLen PriMass PriPhCurMax PriPhCurMaxRed PriPhNr
PriPolePitch PriVoltCalc PriVoltMax PriWireDiam SecDiam SecLen SecMagTempCoeff SecMass
SecMotFactScale ThermResVirt ThermTimeConstVirt Mot_IntegratedDriveId Mot_PropFlags
MotFricBear""".split()
MOT_LINEAR = """Mot_DirImgIdMovSt Mot_LayImgSlidSuffix Mot_LayoutId1 Mot_LayoutId2
Mot_LayoutId3 Mot_LayoutId4 Mot_LayoutId5 MotFricHeat MotFricTypeDef MotFricTypeSup
PriOrigPos PriLinEndpieceLen PriLinLenMechLim1 PriLinLenMechLim2 PriLinSecDirDef
PriLinSecDirSupport PriLinSensAsymLen PriLinSensLenGap PriLinSensLenMag Sec_Art_Kavrel
Sec_Name Sec_ProdStatus Sec_UserGroup SecOrigPos SecFricWip SecLinActLen
SecLinEndpieceLen SecLinPolePitch""".split()
MOT_ROTARY = ["SecRotInertia"]
assert len(MOT_COMMON) == 54 and len(MOT_LINEAR) == 28


# ---------------------------------------------------------------- tables ----

def _value(text):
    text = text.strip()
    for kind in (int, float):
        try:
            return kind(text)
        except ValueError:
            pass
    return text


def table(name):
    with open(os.path.join(TABLES, name), newline="", encoding="utf-8") as f:
        lines = [line for line in f if not line.startswith("#")]
    return [{k: _value(v) for k, v in row.items()} for row in csv.DictReader(lines)]


def numbers(text):
    return [int(v) for v in str(text).split()] if str(text).strip() else []


def flag_set(flags):
    """Flag f is bit f - 1."""
    return sum(1 << (f - 1) for f in flags)


def bit_set(bits):
    return sum(1 << b for b in bits)


def r(value, digits=6):
    """Round to significant digits so the files read like hand-kept data."""
    if value == 0:
        return 0.0
    return float(f"{value:.{digits}g}")


# ------------------------------------------------------- record building ----

class Records:
    """Builds records; records with the same key set share one definition."""

    def __init__(self):
        self.definitions = {}

    def make(self, pairs):
        keys = tuple(k for k, _ in pairs)
        kinds = tuple(type(v).__name__ for _, v in pairs)
        definition = self.definitions.get((keys, kinds))
        if definition is None:
            defaults = {"int": 0, "float": 0.0, "str": "", "bool": False, "Binary": ""}
            definition = Dict([(k, defaults[kind]) for k, kind in zip(keys, kinds)])
            self.definitions[(keys, kinds)] = definition
        return Record(definition, Array([v for _, v in pairs]))


def ref_entry(row, extra=()):
    return [("RefId", row["ref"]), ("SortId", row["sort"]), ("Caption", str(row["caption"])),
            ("Ident", str(row["ident"])), ("Hint", str(row["hint"])), ("GroupId", row["group"])] + list(extra)


# -------------------------------------------------------------- physics ----

def linear_geometry(fam, st, slider_len, es):
    """Stator and slider geometry in metres, plus the stroke ranges as the
    program computes them (regular mounting)."""
    la, lp = st["act_len"] / 1000, st["pri_len"] / 1000
    g, c = fam["sens_gap"] / 1000, fam["clearance"] / 1000
    se = (fam["sec_end_es"] if es else fam["sec_end"]) / 1000
    length = slider_len / 1000
    ls = length - 2 * se
    pe = (lp - la) / 2
    geo = dict(la=la, lp=lp, g=g, se=se, pe=pe, length=length, ls=ls,
               sens_mag=g + 0.3 * la,
               lim1=(lp - la - g) / 2 - pe + c,
               lim2=-pe - (la + g) / 2 - lp / 2 - c)
    geo.update(stroke_ranges(geo, geo["lim1"], geo["lim2"]))
    return geo


def stroke_ranges(geo, lim1, lim2):
    la, ls, g, length = geo["la"], geo["ls"], geo["g"], geo["length"]
    edge = abs(ls - (la + g)) / 2
    d = (la + ls + g) / 2
    zero = length - geo["se"] - geo["pe"] - d
    mech_min, mech_max = lim1 - zero, length + lim2 - zero
    em_min, em_max = -(ls - geo["sens_mag"]) / 2, (ls - geo["sens_mag"]) / 2
    long_min, long_max = max(mech_min, em_min), min(mech_max, em_max)
    short_min, short_max = max(mech_min, -edge), min(mech_max, edge)
    act_max = la if ls >= la + g else ls - g
    force_at_end = 1 - (long_max - edge) / act_max if long_max > edge else 1.0
    return dict(edge=edge, zero=zero, long=long_max - long_min, short=short_max - short_min,
                long_min=long_min, long_max=long_max, force_at_end=force_at_end)


def res_at(r25, temp):
    return r25 * (1 + RES_TEMP_COEFF * (temp - 25))


def electrical(kf, ipk, r25, volt_calc, t_calc, t_max, rth, kp=1.0, phases=3):
    i_max = min(ipk, volt_calc / SQRT3 / res_at(r25, t_calc))
    p_max = (t_max - 25) / rth
    i_cont = math.sqrt(2 * p_max / (phases * kp * res_at(r25, t_max)))
    return dict(f_peak=kf * i_max, f_cont=kf * i_cont, i_limit=i_max)


def motor_constant(kf, r25, t_calc):
    """Force per square root of winding loss (N/sqrt(W)) of a 3-phase motor."""
    return kf / math.sqrt(1.5 * res_at(r25, t_calc))


def ref_velocity(kf, volt_class):
    """Speed at which the back-EMF reaches the drive's output voltage."""
    return SQRT3 * SUPPLY_LINK[volt_class] * DRIVE_GAIN[volt_class] / (2 * kf)


# ------------------------------------------------------------ the model ----

class Catalogue:
    def __init__(self, scale=1):
        self.meta = {row["key"]: str(row["value"]).replace("\\n", "\r\n") for row in table("meta.csv")}
        self.families = {row["family"]: row for row in table("linear_families.csv")}
        self.stators = table("linear_stators.csv")
        self.integrated = table("integrated_motors.csv")
        self.rotary = table("rotary_motors.csv")
        self.drives = table("drives.csv")
        self.supplies = table("supplies.csv")
        self.cables = table("cables.csv")
        self.cooling = table("cooling.csv")
        self.refs = table("refs.csv")
        self.lvt_families = table("levitor_families.csv")
        self.levitors = table("levitors.csv")
        self.kits = table("levitor_kits.csv")
        self.modules = table("modules.csv")
        self.replacements = table("replacements.csv")
        self.records = Records()
        self.problems = []
        self.linear = []       # (file, motor dict)
        self.rot = []
        self.interfaces = []   # (file, interface name, flange rth, tau, stator mass, kinds)
        self.variants = []     # (file, ref, sort, caption, ident)
        self.build_linear()
        self.build_rotary()
        if scale > 1:
            self.add_interpolated_stators(scale)

    # -- checks ------------------------------------------------------------
    def expect(self, ok, text):
        if not ok:
            self.problems.append(text)

    def in_range(self, name, value, low, high):
        self.expect(low <= value <= high, f"{name} = {value:.4g} outside {low}..{high}")

    # -- drives ------------------------------------------------------------
    def drive_fits(self, drive, main, sub):
        for part in str(drive["elmag"]).split(";"):
            if part.strip():
                fam, subs = part.split(":")
                if int(fam) == main and sub in numbers(subs):
                    return True
        return False

    def default_drive(self, main, sub, current):
        # A drive without the thermal model only allows the reduced current,
        # so it is never proposed as a motor's default.
        catalogue = [d for d in self.drives if d["file"] == "base" and d["status"] < 7 and d["therm_model"] == 1
                     and 1 not in numbers(d["flags"]) and self.drive_fits(d, main, sub)]
        enough = sorted((d for d in catalogue if d["i_peak"] >= current), key=lambda d: d["i_peak"])
        pick = enough[0] if enough else max(catalogue, key=lambda d: d["i_peak"])
        return pick["ref"]

    # -- linear motors -----------------------------------------------------
    def build_linear(self):
        variant_index = {}
        for st in self.stators:
            fam = self.families[st["family"]]
            variant_index[fam["family"]] = variant_index.get(fam["family"], 0) + 1
            variant_ref = fam["variant_base"] + variant_index[fam["family"]]
            self.add_stator(fam, st, variant_ref)
        for row in self.integrated:
            st = next(s for s in self.stators if s["stator"] == row["stator"])
            fam = self.families[st["family"]]
            name = st["stator"] + row["winding"] + row["name_suffix"]
            housing = dict(st, pri_len=st["pri_len"] + row["extra_len"],
                           pri_mass=st["pri_mass"] + row["extra_mass"], rth=st["rth"] * row["rth_factor"])
            self.variants.append(("integrated", row["variant_ref"], row["variant_ref"],
                                  name + " (integrated drive)", name))
            self.interfaces.append(("integrated", name, housing["rth"], st["tau"], housing["pri_mass"], "linear",
                                    motor_constant(st["kf"] * fam["sec_scale"], st["r25"], fam["t_calc"])))
            for s_index, slider in enumerate(numbers(row["sliders"])):
                m = self.linear_motor(fam, housing, row["winding"], 0, slider, False, s_index,
                                      row["variant_ref"], integrated=row)
                self.linear.append(("integrated", m))

    def add_stator(self, fam, st, variant_ref, cooling_kind="linear"):
        """A stator with its variant entry, its cooling interface and a motor
        for each of its windings and sliders."""
        self.variants.append((fam["file"], variant_ref, variant_ref, st["stator"], st["stator"]))
        self.interfaces.append((fam["file"], st["stator"], st["rth"], st["tau"], st["pri_mass"], cooling_kind,
                                motor_constant(st["kf"] * fam["sec_scale"], st["r25"], fam["t_calc"])))
        for w_index, winding in enumerate(str(st["windings"]).split()):
            plain = [(n, False) for n in numbers(st["sliders"])]
            extended = [(n, True) for n in numbers(st["es_sliders"])]
            for s_index, (slider, es) in enumerate(plain + extended):
                self.linear.append((fam["file"], self.linear_motor(
                    fam, st, winding, w_index, slider, es, s_index, variant_ref)))

    def add_interpolated_stators(self, scale):
        """For benchmarks only: between each two neighbouring stators of a
        family, scale - 1 further stators whose every value lies on the line
        between the two (active and total length, mass, force constant,
        current, resistance, inductance, thermal resistance and time
        constant). They take the windings of the shorter stator and the
        sliders of the longer one, whose shortest slider still leaves a
        stroke, and are offered with the default flange and the fan cooling
        only. A stator whose motors fail the range checks is left out."""
        used = {st["stator"] for st in self.stators}
        next_variant = 1000
        for family, fam in self.families.items():
            rows = sorted((st for st in self.stators if st["family"] == family), key=lambda st: st["act_len"])
            for low, high in zip(rows, rows[1:]):
                for k in range(1, scale):
                    t = k / scale
                    st = dict(low, windings=low["windings"], sliders=high["sliders"],
                              es_sliders=high["es_sliders"], status=5)
                    for key in ("act_len", "pri_len"):
                        st[key] = int(round(low[key] + t * (high[key] - low[key])))
                    for key in ("pri_mass", "kf", "i_peak", "r25", "ind", "rth", "tau"):
                        st[key] = r(low[key] + t * (high[key] - low[key]), 4)
                    name = f"{family}-{st['act_len']:03d}"
                    suffix = 0
                    while name + ("" if suffix == 0 else chr(ord("A") + suffix - 1)) in used:
                        suffix += 1
                    st["stator"] = name + ("" if suffix == 0 else chr(ord("A") + suffix - 1))
                    used.add(st["stator"])
                    marks = len(self.linear), len(self.interfaces), len(self.variants), len(self.problems)
                    next_variant += 1
                    self.add_stator(fam, st, next_variant, cooling_kind="lean")
                    if len(self.problems) > marks[3]:
                        del self.linear[marks[0]:], self.interfaces[marks[1]:], self.variants[marks[2]:]
                        del self.problems[marks[3]:]

    def linear_motor(self, fam, st, winding, w_index, slider, es, s_index, variant_ref, integrated=None):
        geo = linear_geometry(fam, st, slider, es)
        h = winding != "S"
        kf = st["kf"] * (H_KF if h else 1.0)
        ipk = st["i_peak"] / (H_KF if h else 1.0)
        r25 = st["r25"] * (H_RES if h else 1.0)
        ind = st["ind"] * (H_RES if h else 1.0) / 1000
        volt_class = fam["volt_class"]
        volt_calc = SUPPLY_LINK[volt_class]
        stator = st["stator"] + winding + (integrated["name_suffix"] if integrated else "")
        slider_name = f"{fam['slider_prefix']}-{slider}" + ("E" if es else "")
        name = f"{stator}-{slider}" + ("E" if es else "")
        flags = numbers(fam["flags"]) + [14, 15]
        if es:
            flags.append(3)
        if h:
            flags.append(6)
        if st["act_len"] == min(s["act_len"] for s in self.stators if s["family"] == fam["family"]):
            flags.append(4)
        if integrated:
            flags.append(8)
        sec_mass = fam["slider_kg_per_m"] * geo["length"]
        el = electrical(kf * fam["sec_scale"], ipk, r25, volt_calc, fam["t_calc"], fam["t_max"], st["rth"])
        v_ref = ref_velocity(kf * fam["sec_scale"], volt_class)
        self.check_linear(name, fam, geo, el, kf * fam["sec_scale"], ipk, r25, ind, st, sec_mass, v_ref, h)
        main, sub = fam["elmag_main"], (1 if h else 0)
        if integrated:
            drive_ref = integrated["drive_ref"]
            layouts = [LAYOUT_INTEGRATED]
        else:
            drive_ref = self.default_drive(main, sub, ipk)
            layouts = numbers(fam["layouts"])
        layouts = (layouts + [0] * 5)[:5]
        art = 100000 + fam["fam_ref"] * 1000 + st["act_len"]
        values = {
            "Mot_AccMechLim": float(fam["a_mech"]),
            "Mot_CoolingInterface": st["stator"] + (winding + integrated["name_suffix"] if integrated else ""),
            "Mot_DefaultDriveId": drive_ref,
            "Mot_DirImgId": IMG_DIR_SLIDER,
            "Mot_ElMagMainInd": main,
            "Mot_ElMagSubInd": sub,
            "Mot_Fam": fam["fam_ref"],
            "Mot_FamSortInd": st["act_len"] * 1000 + w_index * 100 + s_index,
            "Mot_Name": name,
            "Mot_NameExtension": "Extended Stroke" if es else "",
            "Mot_ProdStatus": st["status"] if not integrated else 4,
            "Mot_SpeedMechLim": float(fam["v_mech"]),
            "Mot_UserGroup": 0,
            "Mot_Variant": variant_ref,
            "MotAcc0PeakMinLimit": 10.0,
            "MotFactNorm25": r(kf, 4),
            "MotLossKoeffEddy": float(fam["loss_eddy"]),
            "MotLossKoeffHyst": float(fam["loss_hyst"]),
            "MotSinKomPowKorrFact": 1.0,
            "MotTempCalc": float(fam["t_calc"]),
            "MotTempCoMax": float(fam["t_max"] + 40),
            "MotTempComSup": 1024 if volt_class == 400 else 0,
            "MotTempMax": float(fam["t_max"]),
            "MotTempMin": -10.0,
            "MotTempVirtMax": float(fam["virt_tmax"]),
            "Pri_Art_Kavrel": f"0{art}-{winding}",
            "Pri_Name": stator,
            "Pri_ProdStatus": st["status"],
            "Pri_UserGroup": 0,
            "Pri_WindingType": winding,
            "PriActLen": r(geo["la"]),
            "PriCoInd": r(ind, 4),
            "PriCoRes25": r(r25, 4),
            "PriCoResTempCoeff": RES_TEMP_COEFF,
            "PriDiam": fam["pri_diam"] / 1000,
            "PriLen": r(geo["lp"]),
            "PriMass": r(st["pri_mass"], 4),
            "PriPhCurMax": r(ipk, 3),
            "PriPhCurMaxRed": r(ipk * REDUCED_CURRENT, 3),
            "PriPhNr": 3,
            "PriPolePitch": fam["pole_pitch"] / 1000,
            "PriVoltCalc": r(volt_calc, 4),
            "PriVoltMax": 72.0 if volt_class == 72 else 850.0,
            "PriWireDiam": 0.0005 if h else 0.00035,
            "SecDiam": fam["sec_diam"] / 1000,
            "SecLen": r(geo["length"]),
            "SecMagTempCoeff": fam["mag_tc"],
            "SecMass": r(sec_mass, 4),
            "SecMotFactScale": float(fam["sec_scale"]),
            "ThermResVirt": r(st["rth"], 4),
            "ThermTimeConstVirt": float(fam["t_virt"]),
            "Mot_IntegratedDriveId": integrated["drive_ref"] if integrated else 0,
            "Mot_PropFlags": flag_set(sorted(set(flags))),
            "MotFricBear": float(fam["fric_bear"]),
            "Mot_DirImgIdMovSt": IMG_DIR_STATOR,
            "Mot_LayImgSlidSuffix": "_ES" if es else "_Std",
            "Mot_LayoutId1": layouts[0], "Mot_LayoutId2": layouts[1], "Mot_LayoutId3": layouts[2],
            "Mot_LayoutId4": layouts[3], "Mot_LayoutId5": layouts[4],
            "MotFricHeat": float(fam["fric_heat"]),
            "MotFricTypeDef": fam["fric_def"],
            "MotFricTypeSup": fam["fric_sup"],
            "PriOrigPos": 0.0,
            "PriLinEndpieceLen": r(geo["pe"]),
            "PriLinLenMechLim1": r(geo["lim1"]),
            "PriLinLenMechLim2": r(geo["lim2"]),
            "PriLinSecDirDef": "Regular",
            "PriLinSecDirSupport": 3,
            "PriLinSensAsymLen": 0.0,
            "PriLinSensLenGap": r(geo["g"]),
            "PriLinSensLenMag": r(geo["sens_mag"]),
            "Sec_Art_Kavrel": f"0{200000 + fam['fam_ref'] * 10000 + slider}" + ("-E" if es else ""),
            "Sec_Name": slider_name,
            "Sec_ProdStatus": 5,
            "Sec_UserGroup": 0,
            "SecOrigPos": 0.0,
            "SecFricWip": float(fam["fric_wiper"]),
            "SecLinActLen": r(geo["ls"]),
            "SecLinEndpieceLen": r(geo["se"]),
            "SecLinPolePitch": fam["pole_pitch"] / 1000,
        }
        motor = dict(values=values, geo=geo, el=el, v_ref=v_ref, family=fam["family"])
        return motor

    def check_linear(self, name, fam, geo, el, kf, ipk, r25, ind, st, sec_mass, v_ref, h):
        size = {25: "small", 37: "medium", 40: "medium", 48: "large"}[fam["pri_diam"]]
        ranges = {
            "small": dict(fpk=(50, 250), fc=(10, 50), kf=(5, 20), r=(3, 15), ind=(1, 6), ipk=(6, 15),
                          pm=(0.3, 1), sm=(0.1, 0.6), rth=(1.2, 3), tau=(300, 900), pitch=(20, 30)),
            "medium": dict(fpk=(200, 800), fc=(40, 160), kf=(15, 50), r=(1.5, 10), ind=(2, 15), ipk=(8, 25),
                           pm=(0.8, 3), sm=(0.3, 1.8), rth=(0.6, 1.5), tau=(600, 1500), pitch=(25, 40)),
            "large": dict(fpk=(600, 2500), fc=(120, 500), kf=(40, 120), r=(0.8, 8), ind=(4, 40), ipk=(10, 32),
                          pm=(2, 7), sm=(0.8, 5), rth=(0.3, 0.9), tau=(900, 2500), pitch=(35, 60)),
        }[size]
        fpk, fc = el["f_peak"], el["f_cont"]
        self.in_range(f"{name} peak/continuous force", fpk / fc, 3, 6)
        # At standstill the winding resistance may cap the current a little
        # below the rated peak, never by much.
        self.in_range(f"{name} voltage-limited / rated peak current", el["i_limit"] / ipk, 0.9, 1.0)
        factor = v_ref / fam["v_mech"]
        self.in_range(f"{name} back-EMF speed / speed limit", factor, 1.0, 2.0)
        self.in_range(f"{name} short stroke (m)", geo["short"], 0.02, 1.2)
        self.expect(geo["long"] >= geo["short"] - 1e-9, f"{name}: extended stroke below standard stroke")
        self.in_range(f"{name} force at the extended stroke end", geo["force_at_end"], 0.5, 1.0)
        self.in_range(f"{name} slider mass", sec_mass, *ranges["sm"])
        if not h:  # the guide ranges describe the standard winding
            self.in_range(f"{name} peak force", fpk, *ranges["fpk"])
            self.in_range(f"{name} continuous force", fc, *ranges["fc"])
            self.in_range(f"{name} force constant", kf, *ranges["kf"])
            self.in_range(f"{name} resistance", r25, *ranges["r"])
            self.in_range(f"{name} inductance (mH)", ind * 1000, *ranges["ind"])
            self.in_range(f"{name} peak current", ipk, *ranges["ipk"])
        self.in_range(f"{name} stator mass", st["pri_mass"], *ranges["pm"])
        self.in_range(f"{name} thermal resistance", st["rth"], *ranges["rth"])
        self.in_range(f"{name} thermal time constant", st["tau"], *ranges["tau"])
        self.in_range(f"{name} pole pitch (mm)", fam["pole_pitch"], *ranges["pitch"])

    # -- rotary motors -----------------------------------------------------
    def build_rotary(self):
        for i, row in enumerate(self.rotary):
            volt_class = row["volt_class"]
            volt_calc = SUPPLY_LINK[volt_class]
            el = electrical(row["kt"], row["i_peak"], row["r25"], volt_calc, 80, 110, row["rth"])
            v_ref = ref_velocity(row["kt"], volt_class)
            name = row["name"]
            self.in_range(f"{name} peak torque", el["f_peak"], 2, 200)
            self.in_range(f"{name} continuous torque", el["f_cont"], 1, 80)
            self.in_range(f"{name} torque constant", row["kt"], 0.5, 15)
            self.in_range(f"{name} rotor inertia", row["inertia"], 1e-4, 5e-2)
            self.in_range(f"{name} speed limit", row["speed"], 30, 150)
            self.in_range(f"{name} back-EMF speed / speed limit", v_ref / row["speed"], 1.0, 2.0)
            self.expect(el["i_limit"] >= row["i_peak"] - 1e-9, f"{name}: voltage limits the peak current")
            self.variants.append(("base", row["variant_ref"], row["variant_ref"], name[:-1], name[:-1]))
            self.interfaces.append(("base", name, row["rth"], row["tau"], row["pri_mass"], "rotary",
                                    motor_constant(row["kt"], row["r25"], 80)))
            values = {
                "Mot_AccMechLim": float(row["acc"]),
                "Mot_CoolingInterface": name,
                "Mot_DefaultDriveId": self.default_drive(row["elmag_main"], 0, row["i_peak"]),
                "Mot_DirImgId": IMG_DIR_ROTARY,
                "Mot_ElMagMainInd": row["elmag_main"],
                "Mot_ElMagSubInd": 0,
                "Mot_Fam": row["fam_ref"],
                "Mot_FamSortInd": row["act_len"],
                "Mot_Name": name,
                "Mot_NameExtension": "",
                "Mot_ProdStatus": row["status"],
                "Mot_SpeedMechLim": float(row["speed"]),
                "Mot_UserGroup": 0,
                "Mot_Variant": row["variant_ref"],
                "MotAcc0PeakMinLimit": 1000.0,   # 0.1 Nm/(kg cm2)
                "MotFactNorm25": float(row["kt"]),
                "MotLossKoeffEddy": float(row["loss_eddy"]),
                "MotLossKoeffHyst": float(row["loss_hyst"]),
                "MotSinKomPowKorrFact": 1.0,
                "MotTempCalc": 80.0,
                "MotTempCoMax": 150.0,
                "MotTempComSup": 1024 if volt_class == 400 else 0,
                "MotTempMax": 110.0,
                "MotTempMin": -10.0,
                "MotTempVirtMax": float(row["virt_tmax"]),
                "Pri_Art_Kavrel": f"0{300000 + i}",
                "Pri_Name": name,
                "Pri_ProdStatus": row["status"],
                "Pri_UserGroup": 0,
                "Pri_WindingType": "S",
                "PriActLen": row["act_len"] / 1000,
                "PriCoInd": row["ind"] / 1000,
                "PriCoRes25": float(row["r25"]),
                "PriCoResTempCoeff": RES_TEMP_COEFF,
                "PriDiam": row["pri_diam"] / 1000,
                "PriLen": row["pri_len"] / 1000,
                "PriMass": float(row["pri_mass"]),
                "PriPhCurMax": float(row["i_peak"]),
                "PriPhCurMaxRed": r(row["i_peak"] * REDUCED_CURRENT, 3),
                "PriPhNr": 3,
                "PriPolePitch": r(math.pi / row["pole_pairs"]),
                "PriVoltCalc": r(volt_calc, 4),
                "PriVoltMax": 72.0 if volt_class == 72 else 850.0,
                "PriWireDiam": 0.0005,
                "SecDiam": row["sec_diam"] / 1000,
                "SecLen": row["act_len"] / 1000,
                "SecMagTempCoeff": -0.0012,
                "SecMass": float(row["sec_mass"]),
                "SecMotFactScale": 1.0,
                "ThermResVirt": float(row["rth"]),
                "ThermTimeConstVirt": float(row["t_virt"]),
                "Mot_IntegratedDriveId": 0,
                "Mot_PropFlags": 0,
                "MotFricBear": float(row["fric"]),
                "SecRotInertia": float(row["inertia"]),
            }
            self.rot.append(("base", dict(values=values, el=el, v_ref=v_ref)))

    # -- sections ----------------------------------------------------------
    def motor_record(self, motor, rotary):
        keys = MOT_COMMON + (MOT_ROTARY if rotary else MOT_LINEAR)
        v = motor["values"]
        assert set(keys) == set(v), set(keys) ^ set(v)
        return self.records.make([(k, v[k]) for k in keys])

    def ref_section(self, table_name, file, extra=None):
        rows = [row for row in self.refs if row["table"] == table_name and row["file"] == file]
        out = []
        for row in rows:
            more = extra(row) if extra else []
            out.append(self.records.make(ref_entry(row, more)))
        return Array(out)

    def cooling_section(self, file):
        types = {row["ref"]: row for row in self.refs if row["table"] == "RefCoolingType"}
        out = []
        for f, name, rth, tau, pri_mass, kind, km in self.interfaces:
            if f != file:
                continue
            for row in self.cooling:
                if kind == "lean":
                    if row["kinds"] not in ("linear", "both") or not (row["default"] or row["legacy"] == 2):
                        continue
                elif row["kinds"] not in (kind, "both"):
                    continue
                self.expect(row["type_ref"] in types, f"cooling type {row['type_ref']} unknown")
                th = rth * row["rth"]
                out.append(self.records.make([
                    ("CoolingInterface", name),
                    ("CoolingType", row["type_ref"]),
                    ("ThermRes", r(th, 4)),
                    ("ThermTimeConst", r(tau * row["tau"], 4)),
                    ("DefaultCooling", row["default"]),
                    ("LegacyCoolingFlag", row["legacy"]),
                    ("AddFlangeMass", r(pri_mass * row["flange_kg_per_kg"], 3)),
                    ("Hint_Description", str(row["hint"])),
                    ("Hint_ImgId", row["hint_img"]),
                    # A second motor of the same type on the same plate.
                    ("MotConstAtTCalc2nd", r(km, 4) if row["coupling_2nd"] else 0.0),
                    ("MotPowCoupFact", 1.0),
                    ("MotPowCoupFact2nd", float(row["coupling_2nd"])),
                    ("MotTempMax2nd", 110.0),
                    ("ThermRes2nd", r(th, 4)),
                    ("CoolingNote", str(row["note"])),
                    ("CoolingNoteHint", str(row["note_hint"])),
                ]))
        return Array(out)

    def variant_section(self, file):
        return Array([self.records.make([("RefId", ref), ("SortId", sort), ("Caption", caption),
                                         ("Ident", ident), ("Hint", ""), ("GroupId", 0)])
                      for f, ref, sort, caption, ident in self.variants if f == file])

    def drive_section(self, file):
        out = []
        for d in self.drives:
            if d["file"] != file:
                continue
            fams = {}
            for part in str(d["elmag"]).split(";"):
                if part.strip():
                    fam, subs = part.split(":")
                    fams[int(fam)] = bit_set(numbers(subs))
            self.expect(d["volt_min"] <= d["volt_def"] <= d["volt_max"], f"{d['name']}: default link voltage")
            pairs = [("EloName", str(d["name"])), ("RefId", d["ref"]), ("EloSortId", d["sort"]),
                     ("EloPropFlags", flag_set(numbers(d["flags"]))),
                     ("EloDcLinkVoltMin", float(d["volt_min"])), ("EloDcLinkVoltMax", float(d["volt_max"])),
                     ("EloDcLinkVoltDef", float(d["volt_def"])), ("EloGainMax", float(d["gain"])),
                     ("EloPhCurMax", float(d["i_peak"])), ("EloProdStatus", d["status"]),
                     ("EloSupportCurve", bit_set(numbers(d["curves"])))]
            pairs += [(f"EloSupportMotFam_{i}", fams.get(i, 0)) for i in range(8)]
            pairs += [("EloSupTypeDef", d["sup_def"]), ("EloTempComSup", d["temp_com"]),
                      ("EloParEditMode", d["edit_mode"]), ("EloThermModellCalc", d["therm_model"]),
                      ("EloZkCapPerAxis", float(d["cap"])), ("EloCaption", str(d["caption"])),
                      ("EloSupportSup", flag_set(numbers(d["supplies"]))),
                      ("EloSupVoltDefCust", float(d["volt_cust"]))]
            out.append(self.records.make(pairs))
        return Array(out)

    def cable_section(self, file):
        return Array([self.records.make([
            ("CabName", c["name"]), ("CabNameExt", c["caption"]),
            ("CabLenRes", r(COPPER_STRANDED / float(c["section_mm2"]), 3)), ("CabProdStatus", c["status"])])
            for c in self.cables if c["file"] == file])

    def supply_section(self):
        return Array([self.records.make([
            ("Name", s["name"]), ("Caption", s["caption"]), ("RefId", s["ref"]), ("SupType", s["type"]),
            ("SupVolt", float(s["volt"])), ("SupCapacitance", float(s["cap"]))]) for s in self.supplies])

    def levitor_geometry(self, lvt):
        fam = next(f for f in self.lvt_families if f["ref"] == lvt["family"])
        sw = fam["switch_dist"] / 1000
        h = sw / 2
        zone = lvt["stroke"] / 1000 + sw
        st_len = zone + 0.05
        sd_len = 2 * zone + sw + 0.03
        return dict(sw=sw, h=h, zone=zone, st_len=st_len, sd_len=sd_len,
                    front_in=-h - zone, front_out=-h, back_in=h, back_out=h + zone,
                    neg_sym=(h + zone + h) / 2)

    def levitor_section(self):
        out = []
        for lvt in self.levitors:
            geo = self.levitor_geometry(lvt)
            sd_mass = lvt["sd_kg_per_m"] * geo["sd_len"]
            self.in_range(f"{lvt['name']} force", lvt["force"], 20, 300)
            self.in_range(f"{lvt['name']} stroke (mm)", lvt["stroke"], 50, 400)
            self.in_range(f"{lvt['name']} friction", lvt["friction"], 2, 10)
            self.in_range(f"{lvt['name']} slider mass", sd_mass, 0.2, 2)
            zero = (geo["sd_len"] - geo["st_len"]) / 2
            out.append(self.records.make([
                ("Lvt_Name", lvt["name"]), ("Lvt_Family", lvt["family"]),
                ("Lvt_PropFlags", flag_set([1]) if lvt["semifinished"] else 0),
                ("Lvt_StName", lvt["name"] + "-ST"), ("Lvt_SdName", lvt["name"] + "-SD"),
                ("Lvt_StMass", r(lvt["st_kg_per_m"] * geo["st_len"], 3)), ("Lvt_SdMass", r(sd_mass, 3)),
                ("Lvt_StDiam", lvt["st_diam"] / 1000), ("Lvt_SdDiam", lvt["sd_diam"] / 1000),
                ("Lvt_StLen", r(geo["st_len"])), ("Lvt_SdLen", r(geo["sd_len"])),
                ("Lvt_Force", float(lvt["force"])), ("Lvt_FricForceMax", float(lvt["friction"])),
                ("Lvt_Stroke", lvt["stroke"] / 1000),
                ("Lvt_ZeroPos", r(zero)), ("Lvt_ZeroPosRev", r(zero)),
                ("Lvt_PosSdActFrontIn", r(geo["front_in"])), ("Lvt_PosSdActFrontOut", r(geo["front_out"])),
                ("Lvt_PosSdActBackIn", r(geo["back_in"])), ("Lvt_PosSdActBackOut", r(geo["back_out"])),
            ]))
        return Array(out)

    def lvt_family_section(self):
        out = []
        for fam in self.lvt_families:
            c1, c3, c5, c7 = (float(fam[k]) for k in ("c1", "c3", "c5", "c7"))
            denominator = c1 - c3 + c5 - c7
            self.expect(abs(denominator) > 1e-6, f"{fam['caption']}: switching law cannot be normalised")
            # The switch must rise monotonically from one zone value to the next.
            slopes = [c1 * math.cos(t) + 3 * c3 * math.cos(3 * t) + 5 * c5 * math.cos(5 * t)
                      + 7 * c7 * math.cos(7 * t) for t in (math.pi * (k / 200 - 0.5) for k in range(1, 200))]
            self.expect(all(s / denominator > 0 for s in slopes), f"{fam['caption']}: switch not monotonic")
            self.in_range(f"{fam['caption']} switching distance (mm)", fam["switch_dist"], 10, 30)
            row = dict(fam, group=0, hint="")
            out.append(self.records.make(ref_entry(row, [
                ("LvtForceSwitchDist", fam["switch_dist"] / 1000), ("LvtForceSwitch_C1", c1),
                ("LvtForceSwitch_C3", c3), ("LvtForceSwitch_C5", c5), ("LvtForceSwitch_C7", c7)])))
        return Array(out)

    def kit_section(self):
        names = {lvt["name"] for lvt in self.levitors}
        out = []
        for k in self.kits:
            for n, lvt in ((k["n1"], k["lvt1"]), (k["n2"], k["lvt2"])):
                self.expect(n == 0 or lvt in names, f"kit {k['item']}: unknown Levitor {lvt}")
            out.append(self.records.make([
                ("GroupName", k["group"]), ("Item", k["item"]), ("Name", k["name"]),
                ("NameExtension", str(k["ext"])), ("PriKitMass", float(k["pri_mass"])),
                ("SecKitMass", float(k["sec_mass"])), ("Lvt_PriPosOffset", k["pri_off"] / 1000),
                ("Lvt_SecPosOffset", k["sec_off"] / 1000), ("Lvt_SecDirRev", bool(k["sec_rev"])),
                ("Lvt1_NrOfLvt", k["n1"]), ("Lvt2_NrOfLvt", k["n2"]),
                ("Lvt1_Name", k["lvt1"]), ("Lvt2_Name", k["lvt2"])]))
        return Array(out)

    def module_section(self, file):
        # A module goes into the file of its motor, which is loaded before it.
        motors = {m["values"]["Mot_Name"]: m for f, m in self.linear if f == file}
        known = {m["values"]["Mot_Name"] for f, m in self.linear}
        rotors = {m["values"]["Mot_Name"]: m for f, m in self.rot}
        out = []
        for mod in self.modules:
            base = motors.get(mod["motor"])
            self.expect(mod["motor"] in known, f"module {mod['name']}: unknown motor {mod['motor']}")
            if base is None:
                continue
            self.expect(mod["drive"] == base["values"]["Mot_IntegratedDriveId"],
                        f"module {mod['name']}: built-in drive differs from its motor's")
            v, geo = base["values"], base["geo"]
            stroke = mod["stroke"] / 1000
            # Guide end stops centred on the motor's symmetric position.
            lim1 = geo["zero"] - stroke / 2
            lim2 = geo["zero"] + stroke / 2 - geo["length"]
            ranges = stroke_ranges(geo, lim1, lim2)
            self.expect(abs(ranges["short"] - stroke) < 1e-9,
                        f"module {mod['name']}: stroke exceeds the motor's standard stroke")
            flags = [1, 15] + ([9] if mod["integrated_levitor"] else [])
            rot = rotors.get(mod["rot_motor"]) if mod["rot_motor"] else None
            self.expect(not mod["rot_motor"] or rot is not None, f"module {mod['name']}: unknown rotary motor")
            offset = 0.0
            if mod["levitor"]:
                lvt = next(x for x in self.levitors if x["name"] == mod["levitor"])
                lgeo = self.levitor_geometry(lvt)
                offset = lgeo["neg_sym"]   # motor position 0 sits in the pushing zone
                self.expect(lvt["stroke"] >= mod["stroke"], f"module {mod['name']}: Levitor stroke too short")
            out.append(self.records.make([
                ("Mod_Name", mod["name"]), ("Mod_NameExtension", str(mod["ext"])),
                ("Mod_MotName", mod["motor"]), ("Mod_Fam", mod["family"]), ("Mod_FamGroup", 1),
                ("Mod_GuideName", mod["guide"]), ("Mod_Stroke", stroke),
                ("Mod_ElMagMainInd", v["Mot_ElMagMainInd"]), ("Mod_ElMagSubInd", v["Mot_ElMagSubInd"]),
                ("ModPriLen", r(geo["lp"] + mod["extra_pri_len"] / 1000)),
                ("PriLenMechLim1", r(lim1)), ("PriLenMechLim2", r(lim2)),
                ("ModPri_Mass", r(v["PriMass"] + mod["add_pri_mass"], 4)),
                ("ModSec_Mass", r(v["SecMass"] + mod["add_sec_mass"], 4)),
                ("ModPriOrigPos", 0.0), ("ModSecOrigPos", 0.0), ("ModSecLen", v["SecLen"]),
                ("Mod_ProdStatus", mod["status"]), ("ModFricBear", float(mod["fric"])),
                ("ModFricTypeDef", 1), ("ModFricTypeSup", 1),
                ("Mod_AccMechLim", float(mod["a_mech"])), ("Mod_SpeedMechLim", float(mod["v_mech"])),
                ("DirMotPri_ModPri", 1), ("DirMotSec_ModSec", 1), ("DirMotSec_MotPri", 1),
                ("ModRot_MotName", mod["rot_motor"] if rot else ""),
                ("ModRot_DirImgId", IMG_DIR_ROTARY if rot else 0),
                ("ModRot_MomentOfInertia", r(rot["values"]["SecRotInertia"] + 0.0004, 4) if rot else 0.0),
                ("ModRot_Friction", 0.15 if rot else 0.0),
                ("ModRot_CoolingInterface", rot["values"]["Mot_CoolingInterface"] if rot else ""),
                ("Mod_CoolingInterface", v["Mot_CoolingInterface"]),
                ("Mod_PropFlags", flag_set(sorted(flags))), ("Mod_IntegratedDriveId", mod["drive"]),
                ("Mod_DirImgId", IMG_DIR_MODULE), ("Mod_DirImgIdMovSt", IMG_DIR_STATOR),
                ("Mod_LayoutId1", LAYOUT_MODULE), ("Mod_LayoutId2", 0), ("Mod_LayoutId3", 0),
                ("Mod_LayoutId4", 0), ("Mod_LayoutId5", 0),
                ("Mod_LvtName", mod["levitor"] or "None"), ("Mod_LvtNrOfDevices", mod["lvt_count"]),
                ("Mod_LvtMotPosOffset", r(offset)),
                ("Mod_LvtKitGroupName", mod["kit_group"] or "None"),
            ]))
        return Array(out)

    def replacement_section(self):
        known = {m["values"]["Mot_Name"] for _, m in self.linear} | {m["values"]["Mot_Name"] for _, m in self.rot}
        drives = {str(d["name"]) for d in self.drives}
        cables = {c["name"] for c in self.cables}
        out = []
        for row in self.replacements:
            pool = {1: known, 2: drives, 3: cables}[row["type"]]
            self.expect(row["new"] in pool, f"replacement {row['old']}: successor {row['new']} unknown")
            self.expect(row["old"] not in pool, f"replacement {row['old']}: the old name is still loaded")
            out.append(self.records.make([("CompNameOld", row["old"]), ("CompNameNew", row["new"]),
                                          ("CompType", row["type"]), ("CompReplMethod", row["method"])]))
        return Array(out)


# ------------------------------------------------------------ templates ----

def segment(index, law, caption, start_time, start_stroke, duration, stroke, samples):
    """One segment as the program saves it, with the values its curve law
    writes back (a sine law reports its peak acceleration and speed)."""
    acc = abs(stroke * math.pi ** 2 / (2 * duration ** 2)) if law == "Sine" else 0.0
    speed = abs(stroke * math.pi / (2 * duration)) if law == "Sine" else 0.0
    return Dict([
        ("Name", law), ("Caption", caption), ("Comment", ""), ("SegmentIndex", index),
        ("CurveTypeIdentifier", law), ("StartTime", round(start_time, 9)), ("StartStroke", round(start_stroke, 12)),
        ("DeltaTime", duration), ("DeltaStroke", stroke), ("Mass", 0.0), ("ExternalForce", 0.0),
        ("Force", 0.0), ("DryFriction", 0.0), ("ViscousFriction", 0.0), ("SpringType", "NONE"),
        ("SpringStartPosition", 0.0), ("SpringStartForce", 0.0), ("SpringConstant", 0.0),
        ("Par1", r(acc)), ("Par2", r(acc)), ("Par3", r(speed)), ("Par4", 0.0), ("SampleCount", samples),
        ("CustomForceFlags", 0)])


def custom_force(data_range):
    return Dict([("Enabled", False), ("DataScale", 1.0), ("DataOffset", 0.0), ("DataRange", data_range),
                 ("ElementPosition", 0.0), ("ExtendRangeLeft", "Zero"), ("ExtendRangeRight", "Zero"),
                 ("SegmentMode", False)])


def template(rotary, motor, drive, supply, cable, cooling_ident, load_mass, stroke, duration):
    settings = [
        ("Mode", "Rotary" if rotary else "Linear"), ("SliderStartPos", 0.0), ("LoadMass", load_mass),
        ("MovingPart", "Slider"), ("LoadDryFriction", 0.0), ("LoadViscousFriction", 0.0),
        ("LoadExtForce", 0.0), ("LoadConstForce", 0.0), ("LoadAngle", 0.0),
        ("Spring1Type", "NONE"), ("Spring2Type", "NONE"), ("ExtPower", 0.0),
        ("ElectronicType", drive), ("ElUnitVoltage", 72.0), ("SupplyType", supply), ("SupTolerance", 0),
        ("BrakingResistorInstalled", False), ("WindingBrakingEnabled", False),
        ("CableType", cable), ("CableLength", 5.0), ("MotorType", motor),
        ("AddMovingMass", True), ("AddFlangeMass", False), ("AddSysDryFriction", True),
        ("FrictionType", "Wiper0")]
    if not rotary:
        settings.append(("MotRefPos", 0.0))
    settings += [
        ("AmbTemp", 25.0), ("SliderMounting", "Regular"), ("NoOfDrives", 1), ("CoolingType", cooling_ident),
        ("InfoTitle", ""), ("InfoAuthor", ""), ("InfoCompany", ""), ("InfoComments", ""),
        ("AutoCentering", 0 if rotary else 1),
        ("PartSpring1Constant", 0.0), ("PartSpring1StartPos", 0.0), ("PartSpring1StartForce", 0.0),
        ("PartSpring2Constant", 0.0), ("PartSpring2StartPos", 0.0), ("PartSpring2StartForce", 0.0),
        ("ExternalCapacity", 0.0), ("AddSupCapacitance", True),
        ("CustomDcSupVolt", 72.0), ("CustomDcSupFilteringEnabled", False),
        ("CustomAc1PhSupVolt", 230.0), ("CustomAc1PhSupFilteringEnabled", False),
        ("CustomAc3PhSupVolt", 400.0), ("CustomAc3PhSupFilteringEnabled", False),
        ("EloCustomName", "User Drive"), ("EloCustomCurrent", 10.0), ("EloCustomGain", 0.9),
        ("EloCustomCapacitance", 0.001), ("EloCustomDcLinkVoltMin", 24.0), ("EloCustomDcLinkVoltMax", 85.0),
        ("EloCustomFilteringEnabled", False), ("EloCustomThermModelCalc", True),
        ("EloCustomDefaultSupply", "DC72V"), ("LayoutTypeIndex", 0),
        ("CustomForce1", custom_force(2 * math.pi if rotary else 0.1)),
        ("CustomForce2", custom_force(2 * math.pi if rotary else 0.1))]
    plan = [("Sine", "Move out", duration, stroke, 200), ("Standstill", "Wait", 0.1, 0.0, 100),
            ("Sine", "Move back", duration, -stroke, 200), ("Standstill", "Wait", 0.1, 0.0, 100)]
    segments, t, x = [], 0.0, 0.0
    for i, (law, caption, dt, ds, n) in enumerate(plan):
        segments.append(segment(i, law, caption, t, x, dt, ds, n))
        t, x = t + dt, x + ds
    segments = Array(segments)
    return Dict([("FileVersion", 10), ("FileType", "QXC"), ("SegmentDataArray", segments),
                 ("GlobalSettings", Dict(settings))])


# --------------------------------------------------------------- output ----

def build(out, summary=False, scale=1):
    cat = Catalogue(scale)
    pictures = drawings.layout_pictures()
    layouts = drawings.layout_records()
    images = drawings.reference_images()
    rec = cat.records.make

    def layout_section(file):
        return Array([rec(pairs) for f, pairs in layouts if f == file])

    def image_section():
        return Array([rec([("RefId", ref), ("SortId", ref), ("Caption", caption), ("Ident", ident),
                           ("Hint", ""), ("GroupId", 0), ("Image", Binary(data))])
                      for ref, caption, ident, data in images])

    base_linear = [m for f, m in cat.linear if f == "base"]
    cooling_types = {row["ref"]: row["ident"] for row in cat.refs if row["table"] == "RefCoolingType"}
    default_type = next(row["type_ref"] for row in cat.cooling if row["default"])
    lin_motor, rot_motor = "KVL37-120S-360", "KVR110-30S"
    cat.expect(any(m["values"]["Mot_Name"] == lin_motor for m in base_linear), "template motor missing")
    sections = [
        ("FileFormat", FILE_FORMAT),
        ("UserGroup", Dict([("UserGroupName", cat.meta["UserGroupName"]),
                            ("UserGroupNameShort", cat.meta["UserGroupNameShort"])])),
        ("RefImages", image_section()),
        ("LayoutData", layout_section("base")),
        ("RefCoolingGroup", cat.ref_section("RefCoolingGroup", "base",
                                            lambda row: [("AmbName", row["amb_name"])])),
        ("RefCoolingType", cat.ref_section("RefCoolingType", "base")),
        ("CoolingData", cat.cooling_section("base")),
        ("RefMotVariant", cat.variant_section("base")),
        ("RefMotFamily", cat.ref_section("RefMotFamily", "base")),
        ("RefMotFamilyGroup", cat.ref_section("RefMotFamilyGroup", "base")),
        ("RefMotModCategory", cat.ref_section("RefMotModCategory", "base")),
        ("RefLvtFamily", cat.lvt_family_section()),
        ("RefModuleFamily", cat.ref_section("RefModuleFamily", "base")),
        ("RefModuleFamilyGroup", cat.ref_section("RefModuleFamilyGroup", "base")),
        ("RefMotPropFlags", cat.ref_section("RefMotPropFlags", "base")),
        ("FileVersion", int(cat.meta["FileVersion"])),
        ("FileDate", cat.meta["FileDate"]),
        ("CompanyData", Dict([("ApplName", cat.meta["ApplName"]), ("HomeURL", cat.meta["HomeURL"]),
                              ("Contact", cat.meta["Contact"]),
                              ("Logo", Binary(drawings.logo(120, 36))),
                              ("PrintLogo", Binary(drawings.logo(240, 72)))])),
        ("RefCompRepl", cat.replacement_section()),
        ("NewLinData", template(False, lin_motor, "KD72-15", "DC72V", "KCM-075",
                                cooling_types[default_type], 2.0, 0.1, 0.15)),
        ("NewRotData", template(True, rot_motor, "KD72-15", "DC72V", "KCM-075",
                                cooling_types[default_type], 0.002, math.pi / 2, 0.1)),
        ("SupplyData", cat.supply_section()),
        ("Various", Dict([("BomUrl", cat.meta["BomUrl"]), ("UpdateUrl", cat.meta["UpdateUrl"])])),
        ("MotorLinData", Array([cat.motor_record(m, False) for m in base_linear])),
        ("MotorRotData", Array([cat.motor_record(m, True) for _, m in cat.rot])),
        ("LevitorData", cat.levitor_section()),
        ("LevitorKitData", cat.kit_section()),
        ("ElectronicData", cat.drive_section("base")),
        ("CableData", cat.cable_section("base")),
        ("ModuleLinData", cat.module_section("base")),
    ]
    files = {"DEFAULT.DAT": Dict(sections)}

    files["Kavrel_Hygienic.dat"] = Dict([
        ("FileFormat", FILE_FORMAT),
        ("UserGroup", Dict([("UserGroupName", "Hygienic Line"), ("UserGroupNameShort", "HYG")])),
        ("LayoutData", layout_section("hygienic")),
        ("CoolingData", cat.cooling_section("hygienic")),
        ("RefMotVariant", cat.variant_section("hygienic")),
        ("RefMotFamily", cat.ref_section("RefMotFamily", "hygienic")),
        ("RefMotFamilyGroup", cat.ref_section("RefMotFamilyGroup", "hygienic")),
        ("RefMotModCategory", cat.ref_section("RefMotModCategory", "hygienic")),
        ("MotorLinData", Array([cat.motor_record(m, False) for f, m in cat.linear if f == "hygienic"])),
        ("CableData", cat.cable_section("hygienic")),
    ])
    files["Kavrel_IntegratedDrive.dat"] = Dict([
        ("FileFormat", FILE_FORMAT),
        ("UserGroup", Dict([("UserGroupName", "Integrated Drive Line"), ("UserGroupNameShort", "IDL")])),
        ("LayoutData", layout_section("integrated")),
        ("CoolingData", cat.cooling_section("integrated")),
        ("RefMotVariant", cat.variant_section("integrated")),
        ("MotorLinData", Array([cat.motor_record(m, False) for f, m in cat.linear if f == "integrated"])),
        ("EloNamePrefix", "KDI-"),
        ("ElectronicData", cat.drive_section("integrated")),
        ("ModuleLinData", cat.module_section("integrated")),
    ])
    # A base motor repeated on purpose: loading must keep the base record.
    duplicate = "KVL25-080S-280"
    accessories_motors = [m for m in base_linear if m["values"]["Mot_Name"] == duplicate]
    cat.expect(len(accessories_motors) == 1, "accessories: duplicated motor missing")
    files["Kavrel_Accessories.dat"] = Dict([
        ("FileFormat", FILE_FORMAT),
        ("UserGroup", Dict([("UserGroupName", "Accessories"), ("UserGroupNameShort", "ACC")])),
        ("MotorLinData", Array([cat.motor_record(m, False) for m in accessories_motors])),
        ("EloNamePrefix", "KDX-"),
        ("ElectronicData", cat.drive_section("accessories")),
        ("CableData", cat.cable_section("accessories")),
    ])

    drawn = {name for name, _ in pictures}
    for f, pairs in layouts:
        values = dict(pairs)
        for pic in drawings.pictures_of_layout(values, cat):
            cat.expect(pic in drawn, f"layout {values['RefId']}: picture {pic} not drawn")

    if cat.problems:
        for p in cat.problems:
            print("catalogue check failed:", p, file=sys.stderr)
        sys.exit(1)

    os.makedirs(os.path.join(out, "layout"), exist_ok=True)
    header = ("Kavrel component catalogue (fictional demo data of Brevald AG).\n"
              "Generated by tools/catalog/generate.py from tools/catalog/tables; edit those, not this file.")
    for name, root in files.items():
        data = Writer().write(root, header)
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
    for old in os.listdir(os.path.join(out, "layout")):
        if old.endswith(".png") and old[:-4] not in drawn:
            os.remove(os.path.join(out, "layout", old))
    for name, data in pictures:
        with open(os.path.join(out, "layout", name + ".png"), "wb") as f:
            f.write(data)
    write_zip(os.path.join(out, "resources.zip"), sorted(pictures))
    checker = check_catalog.Checker(out)
    checker.run()
    if checker.errors:
        for e in checker.errors:
            print("written catalogue does not read back:", e, file=sys.stderr)
        sys.exit(1)
    if summary:
        print_summary(cat)


def write_zip(path, pictures):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as z:
        for name, data in pictures:
            info = zipfile.ZipInfo("Layout/" + name + ".png", date_time=(2026, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 3
            info.external_attr = 0o644 << 16
            z.writestr(info, data, compresslevel=9)
    with open(path, "wb") as f:
        f.write(buffer.getvalue())


def print_summary(cat):
    print(f"{'motor':24} {'Fpk':>7} {'Fcont':>6} {'v_emf/v':>7} {'std':>6} {'ext':>6} {'end F':>5}")
    for f, m in cat.linear:
        v, g = m["values"], m["geo"]
        print(f"{v['Mot_Name']:24} {m['el']['f_peak']:7.1f} {m['el']['f_cont']:6.1f} "
              f"{m['v_ref'] / v['Mot_SpeedMechLim']:7.2f} {g['short'] * 1000:6.0f} {g['long'] * 1000:6.0f} "
              f"{g['force_at_end']:5.2f}")
    for f, m in cat.rot:
        v = m["values"]
        print(f"{v['Mot_Name']:24} {m['el']['f_peak']:7.1f} {m['el']['f_cont']:6.1f} "
              f"{m['v_ref'] / v['Mot_SpeedMechLim']:7.2f}")
    print(f"{len(cat.linear)} linear motors, {len(cat.rot)} rotary motors")


def same_tree(a, b):
    """Byte-for-byte equal files in two catalogue folders (the layout folder included)."""
    def files(root):
        out = {}
        for folder, _, names in os.walk(root):
            for name in names:
                path = os.path.join(folder, name)
                with open(path, "rb") as f:
                    out[os.path.relpath(path, root)] = f.read()
        return out
    left, right = files(a), files(b)
    left.pop(".gitattributes", None)
    right.pop(".gitattributes", None)
    differ = sorted(k for k in set(left) | set(right) if left.get(k) != right.get(k))
    for name in differ:
        print("differs from the tables:", name, file=sys.stderr)
    return not differ


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--summary", action="store_true", help="print the key figures of every motor")
    parser.add_argument("--check", action="store_true",
                        help="build into a scratch folder and compare with data/catalog instead of writing it")
    parser.add_argument("--scale", type=int, default=1, metavar="N",
                        help="benchmark catalogue: N - 1 interpolated stators between neighbouring stators "
                             "of a family (needs --out; never shipped)")
    parser.add_argument("--out", metavar="DIR", help="write the catalogue into DIR instead of data/catalog")
    args = parser.parse_args()
    if args.scale < 1:
        parser.error("--scale must be 1 or more")
    out = os.path.abspath(args.out) if args.out else OUT
    if args.scale > 1 and (args.check or out == os.path.abspath(OUT)):
        parser.error("a scaled catalogue is for benchmarks: give --out with a folder other than data/catalog")
    if args.check:
        with tempfile.TemporaryDirectory() as scratch:
            build(scratch, args.summary)
            sys.exit(0 if same_tree(scratch, OUT) else 1)
    build(out, args.summary, args.scale)


if __name__ == "__main__":
    main()
