#!/usr/bin/env python3
"""Writes the example designs of examples/.

Each design is described here by the values an engineer would enter; the
script writes it in the text notation and lets strovia-cli convert read it
and save it, so that the committed files are exactly what the program
writes (the cycle's computed values included).

    tools/examples/generate.py --cli build/apps/strovia-cli/strovia-cli
"""

import argparse
import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "catalog"))
from notation import Array, Dict, Writer  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))


def segment(index, law, caption, duration=0.0, stroke=0.0, acc=0.0, dec=0.0, speed=0.0, jerk=0.0,
            samples=200, mass=0.0, force=0.0, marks=0, comment="", dry=0.0, viscous=0.0):
    return Dict([
        ("Name", law), ("Caption", caption), ("Comment", comment), ("SegmentIndex", index),
        ("CurveTypeIdentifier", law), ("StartTime", 0.0), ("StartStroke", 0.0),
        ("DeltaTime", float(duration)), ("DeltaStroke", float(stroke)), ("Mass", float(mass)),
        ("ExternalForce", float(force)), ("DryFriction", float(dry)), ("ViscousFriction", float(viscous)),
        ("SpringType", "NONE"), ("SpringStartPosition", 0.0), ("SpringStartForce", 0.0),
        ("SpringConstant", 0.0), ("Par1", float(acc)), ("Par2", float(dec)), ("Par3", float(speed)),
        ("Par4", float(jerk)), ("SampleCount", samples), ("CustomForceFlags", marks)])


def custom_force(enabled=False, points=(), data_range=0.1, position=0.0, segment_mode=False):
    items = [("Enabled", enabled), ("DataScale", 1.0), ("DataOffset", 0.0), ("DataRange", float(data_range)),
             ("ElementPosition", float(position)), ("ExtendRangeLeft", "Zero"), ("ExtendRangeRight", "Zero"),
             ("SegmentMode", segment_mode)]
    if points:
        items.append(("DataPoints", Array([float(p) for p in points])))
    return Dict(items)


def levitor(name, mode="Gravity"):
    return [("LvtType", name), ("LvtCount", 1), ("LvtEnabled", True), ("LvtRefPos", 0.0), ("LvtOffset", 0.0),
            ("LvtOffsetMode", 0), ("LvtPriOffset", 0.0), ("LvtSecOffset", 0.0), ("LvtAddMovingMass", True),
            ("LvtAddFriction", True), ("LvtReversedSlider", False), ("LvtNegativeDirection", False),
            ("LvtCrossCoupled", False), ("AutoPositioning", mode), ("LvtCharPoint", "PosSym"),
            ("MotCharPoint", "StdSym"), ("LvtCompPos", 0.0), ("LvtCompPosInput", False)]


def design(title, comments, motor, drive, supply, cable, cable_length, load_mass, segments, rotary=False,
           angle=0.0, dry_friction=0.0, lvt=(), force1=None, amb_temp=25.0):
    settings = [
        ("Mode", "Rotary" if rotary else "Linear"), ("SliderStartPos", 0.0), ("LoadMass", float(load_mass)),
        ("MovingPart", "Slider"), ("LoadDryFriction", float(dry_friction)), ("LoadViscousFriction", 0.0),
        ("LoadExtForce", 0.0), ("LoadAngle", float(angle)), ("Spring1Type", "NONE"), ("Spring2Type", "NONE")]
    settings += list(lvt)
    settings += [
        ("ExtPower", 0.0), ("ElectronicType", drive), ("SupplyType", supply), ("SupTolerance", 0),
        ("BrakingResistorInstalled", False), ("WindingBrakingEnabled", False), ("CableType", cable),
        ("CableLength", float(cable_length)), ("MotorType", motor), ("AddMovingMass", True),
        ("AddFlangeMass", False), ("AddSysDryFriction", True), ("FrictionType", "Wiper0"),
        ("AmbTemp", float(amb_temp)), ("SliderMounting", "Regular"), ("NoOfDrives", 1),
        ("InfoTitle", title), ("InfoAuthor", "Strovia examples"), ("InfoCompany", ""),
        ("InfoComments", comments), ("AutoCentering", 0 if rotary else 1),
        ("CustomDcSupVolt", 72.0), ("CustomDcSupFilteringEnabled", False),
        ("CustomAc1PhSupVolt", 230.0), ("CustomAc1PhSupFilteringEnabled", False),
        ("CustomAc3PhSupVolt", 400.0), ("CustomAc3PhSupFilteringEnabled", False),
        ("CustomForce1", force1 if force1 is not None else custom_force()),
        ("CustomForce2", custom_force())]
    return Dict([("FileVersion", 10), ("FileType", "QXC"),
                 ("SegmentDataArray", Array([s for s in segments])), ("GlobalSettings", Dict(settings))])


def assembly_cycle():
    """A press-fit assembly axis: the 40 steps of one machine sequence (two product variants, a
    reject move and a cleaning pass), repeated five times, about 56,000 samples in all."""
    def steps():
        # Product A: pick, press-fit with 60 N, inspect, place.
        yield dict(law="Standstill", caption="Wait for part A", duration=0.15, samples=300)
        yield dict(law="Sine", caption="Nudge to pick", duration=0.05, stroke=0.005, samples=100)
        yield dict(law="Standstill", caption="Grip", duration=0.1, samples=200)
        yield dict(law="PointToPoint", caption="Transfer to press", stroke=0.095, acc=25, dec=25,
                   speed=1.2, samples=400, mass=0.4)
        yield dict(law="Standstill", caption="Settle", duration=0.03, samples=60, mass=0.4)
        yield dict(law="SpeedChangeLinear", caption="Press approach", duration=0.02, jerk=0.04,
                   samples=60, mass=0.4)
        yield dict(law="SpeedChangeLinear", caption="Press in", duration=0.25, jerk=0.04,
                   samples=500, mass=0.4, force=-60)
        yield dict(law="SpeedChangeLinear", caption="Press stop", duration=0.02, jerk=0.0,
                   samples=60, mass=0.4, force=-60)
        yield dict(law="Standstill", caption="Hold press", duration=0.2, samples=400, mass=0.4,
                   force=-60)
        yield dict(law="Sine", caption="Release", duration=0.08, stroke=-0.0108, samples=160,
                   mass=0.4)
        yield dict(law="MinimalJerk", caption="To inspection", duration=0.18, stroke=0.06,
                   samples=360, mass=0.4)
        yield dict(law="Standstill", caption="Inspect", duration=0.35, samples=500, mass=0.4)
        yield dict(law="Bestehorn", caption="To place", duration=0.16, stroke=0.06, samples=320,
                   mass=0.4)
        yield dict(law="Standstill", caption="Place", duration=0.12, samples=240, mass=0.4)
        yield dict(law="LimitedJerk", caption="Return", stroke=-0.22, acc=30, dec=30, speed=1.5,
                   jerk=3000, samples=450)
        # Product B: heavier, pressed with 90 N at the second press position.
        yield dict(law="Standstill", caption="Wait for part B", duration=0.15, samples=300)
        yield dict(law="Sine", caption="Nudge to pick", duration=0.05, stroke=0.005, samples=100)
        yield dict(law="Standstill", caption="Grip", duration=0.12, samples=240)
        yield dict(law="PointToPoint", caption="Transfer to press", stroke=0.115, acc=20, dec=20,
                   speed=1.0, samples=400, mass=0.9)
        yield dict(law="Standstill", caption="Settle", duration=0.04, samples=80, mass=0.9)
        yield dict(law="SpeedChangeLinear", caption="Press approach", duration=0.02, jerk=0.03,
                   samples=60, mass=0.9)
        yield dict(law="SpeedChangeLinear", caption="Press in", duration=0.3, jerk=0.03,
                   samples=500, mass=0.9, force=-90)
        yield dict(law="SpeedChangeLinear", caption="Press stop", duration=0.02, jerk=0.0,
                   samples=60, mass=0.9, force=-90)
        yield dict(law="Standstill", caption="Hold press", duration=0.25, samples=500, mass=0.9,
                   force=-90)
        yield dict(law="Sine", caption="Release", duration=0.08, stroke=-0.0096, samples=160,
                   mass=0.9)
        yield dict(law="MinimalJerk", caption="To inspection", duration=0.2, stroke=0.04,
                   samples=400, mass=0.9)
        yield dict(law="Standstill", caption="Inspect", duration=0.3, samples=500, mass=0.9)
        yield dict(law="PointToPoint", caption="To reject chute", stroke=0.06, acc=20, dec=20,
                   speed=1.0, samples=300, mass=0.9)
        yield dict(law="Standstill", caption="Drop reject", duration=0.1, samples=200)
        yield dict(law="LimitedJerk", caption="Return", stroke=-0.22, acc=30, dec=30, speed=1.5,
                   jerk=3000, samples=450)
        # Cleaning pass: a brush drags over the guide at low speed.
        yield dict(law="Standstill", caption="Brush down", duration=0.08, samples=160)
        yield dict(law="MinimalJerk", caption="Brush out", duration=0.6, stroke=0.2, samples=500,
                   dry=6.0, viscous=20.0)
        yield dict(law="Standstill", caption="Brush turn", duration=0.05, samples=100, dry=6.0)
        yield dict(law="MinimalJerk", caption="Brush back", duration=0.6, stroke=-0.2, samples=500,
                   dry=6.0, viscous=20.0)
        yield dict(law="Standstill", caption="Brush up", duration=0.08, samples=160)
        yield dict(law="Sine", caption="Blow-off out", duration=0.15, stroke=0.03, samples=300)
        yield dict(law="Standstill", caption="Blow-off", duration=0.2, samples=400)
        yield dict(law="Sine", caption="Blow-off back", duration=0.15, stroke=-0.03, samples=300)
        yield dict(law="Bestehorn", caption="Reference check", duration=0.1, stroke=0.0, samples=100)
        yield dict(law="Standstill", caption="Cycle end", duration=0.1, samples=200)

    one = list(steps())
    assert len(one) == 40
    cycle = []
    for _ in range(5):
        for step in one:
            step = dict(step)
            law = step.pop("law")
            caption = step.pop("caption")
            cycle.append(segment(len(cycle), law, caption, **step))
    return cycle


def examples():
    yield "pick_and_place.qxc", design(
        "Pick and place, horizontal",
        "Gripper with part (0.4 kg) moves 60 mm between pick and place position; 100 ms at each end.",
        "KVL25-080S-240", "KD72-15", "DC48V", "KCM-050", 3, 0.4,
        [segment(0, "PointToPoint", "To place", stroke=0.06, acc=40, dec=40, speed=1.2),
         segment(1, "Standstill", "Place", duration=0.1, samples=100),
         segment(2, "PointToPoint", "Back to pick", stroke=-0.06, acc=40, dec=40, speed=1.2),
         segment(3, "Standstill", "Pick", duration=0.1, samples=100)])

    yield "vertical_axis_levitor.qxc", design(
        "Vertical lifting axis with Levitor",
        "Load of 3.5 kg lifted 100 mm against gravity; a Levitor carries the weight so that the motor "
        "only accelerates.",
        "KVL37-120S-360", "KD72-25", "DC72V", "KCM-075", 5, 3.5,
        [segment(0, "LimitedJerk", "Lift", stroke=0.1, acc=15, dec=15, speed=0.8, jerk=1500),
         segment(1, "Standstill", "Hold up", duration=0.2, samples=100),
         segment(2, "LimitedJerk", "Lower", stroke=-0.1, acc=15, dec=15, speed=0.8, jerk=1500),
         segment(3, "Standstill", "Hold down", duration=0.2, samples=100)],
        angle=math.pi / 2, lvt=levitor("KLV20-150-45"))

    yield "long_stroke_transfer.qxc", design(
        "Long-stroke transfer with press-in force",
        "A carriage of 6 kg travels 500 mm; in the last 120 mm of the outward move a part is pressed in "
        "(custom force 1, only in the segment \"Transfer\").",
        "KVL48-270S-1000", "KD400-20", "AC3x400V", "KCM-150", 8, 6.0,
        [segment(0, "PointToPoint", "Transfer", stroke=0.5, acc=20, dec=20, speed=2.0, marks=2),
         segment(1, "Standstill", "Unload", duration=0.3, samples=100),
         segment(2, "PointToPoint", "Return", stroke=-0.5, acc=25, dec=25, speed=2.5),
         segment(3, "Standstill", "Load", duration=0.3, samples=100)],
        dry_friction=8.0,
        force1=custom_force(True, [0, -20, -60, -110, -140, -150], 0.12, 0.38, True))

    yield "rotary_indexing_table.qxc", design(
        "Rotary indexing table, 4 stations",
        "Table with fixtures (0.02 kg m2) indexes 90 degrees in 120 ms and dwells 180 ms at each station.",
        "KVR160-80S", "KD400-10", "AC3x400V", "KCM-100", 5, 0.02,
        [segment(0, "MinimalJerk", "Index", duration=0.12, stroke=math.pi / 2, samples=120),
         segment(1, "Standstill", "Dwell", duration=0.18, samples=90)],
        rotary=True)

    yield "assembly_cycle_200.qxc", design(
        "Press-fit assembly axis, 200 segments",
        "The 40 steps of a press-fit assembly sequence (two product variants, a reject move and a "
        "cleaning pass with a brush), repeated five times: a long cycle of about 56,000 samples.",
        "KVL37-120S-480", "KD72-25", "DC72V", "KCM-075", 5, 1.2, assembly_cycle(), dry_friction=4.0)

    yield "template_check.qxt", design(
        "Test file: short stroke sine move",
        "Exported to a result script when opened.",
        "KVL25-080S-200", "KD72-08", "DC48V", "KCM-050", 2, 0.2,
        [segment(0, "Sine", "Out", duration=0.1, stroke=0.03),
         segment(1, "Sine", "In", duration=0.1, stroke=-0.03),
         segment(2, "Standstill", "Wait", duration=0.1, samples=100)])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", required=True, help="path of the built strovia-cli")
    parser.add_argument("--out", default=os.path.join(ROOT, "examples"))
    args = parser.parse_args()
    catalog = os.path.join(ROOT, "data", "catalog")
    with tempfile.TemporaryDirectory() as work:
        for name, root in examples():
            source = os.path.join(work, name)
            with open(source, "wb") as f:
                f.write(Writer().write(root))
            result = subprocess.run([args.cli, "convert", source, "-o", os.path.join(args.out, name),
                                     "--catalog", catalog], capture_output=True, text=True)
            if result.returncode != 0 or result.stderr:
                sys.exit(f"{name}: {result.stderr.strip()} (exit {result.returncode})")
            print(name)


if __name__ == "__main__":
    main()
