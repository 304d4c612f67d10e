"""Writer for the object notation that the catalogue files are stored in.

Values map onto the runtime's objects like this:
  int -> integer, float -> real (always written with a decimal point, so the
  typed getters see a real), str -> string (stored as code page 1252),
  Binary -> string holding raw bytes, bool -> Boolean, None -> nil,
  Ident -> literal name, Dict / Array / Record -> composites.
A composite object that occurs twice in one file is written once and then
referenced by its handle ("@n"), exactly as the program's own writer does;
record definitions rely on this.
"""

from decimal import Decimal

CRLF = "\r\n"


class Ident:
    def __init__(self, name, executable=False):
        check_ident(name)
        self.name = name
        self.executable = executable


class Binary:
    """A string value whose bytes are not text (pictures)."""

    def __init__(self, data):
        self.data = bytes(data)


class Dict:
    def __init__(self, items=None, ident=""):
        self.items = []
        self.ident = ident
        self._keys = set()
        for key, value in (items or []):
            self.add(key, value)

    def add(self, key, value):
        check_ident(key)
        folded = key.lower()
        if folded in self._keys:
            raise ValueError(f"duplicate key {key}")
        self._keys.add(folded)
        self.items.append((key, value))
        return self

    def keys(self):
        return [k for k, _ in self.items]

    def get(self, key):
        for k, v in self.items:
            if k.lower() == key.lower():
                return v
        raise KeyError(key)


class Array:
    def __init__(self, items=None, ident=""):
        self.items = list(items or [])
        self.ident = ident


class Record:
    """A value set on a shared definition dictionary (field names and defaults)."""

    def __init__(self, definition, values):
        if len(definition.items) != len(values.items):
            raise ValueError("record value count differs from its definition")
        self.definition = definition
        self.values = values


def _is_name_start(c):
    return c == "_" or ("A" <= c <= "Z") or ("a" <= c <= "z")


def _is_name_char(c):
    return _is_name_start(c) or ("0" <= c <= "9")


def check_ident(name):
    ok = bool(name) and _is_name_start(name[0])
    i = 1
    while ok and i < len(name):
        c = name[i]
        if c in ".:":
            ok = i + 1 < len(name) and _is_name_start(name[i + 1])
        else:
            ok = _is_name_char(c)
        i += 1
    if not ok:
        raise ValueError(f"illegal ident '{name}'")


def format_double(value):
    """At least one and at most fifteen fraction digits, never an exponent."""
    if value != value or value in (float("inf"), float("-inf")):
        raise ValueError("non-finite real in catalogue data")
    if value == 0.0:
        return "0.0"
    d = Decimal(repr(float(value)))
    text = format(d, "f")
    if "." not in text:
        text += ".0"
    whole, frac = text.split(".")
    if len(frac) > 15:
        d = d.quantize(Decimal("1e-15"))
        whole, frac = format(d, "f").split(".")
    frac = frac.rstrip("0") or "0"
    if whole in ("-0",) and frac == "0":
        return "0.0"
    return f"{whole}.{frac}"


def _escape_text(raw, binary):
    out = bytearray(b"'")
    for b in raw:
        if b == 0x27:
            out += b"@'"
        elif b == 0x40:
            out += b"@@"
        elif b == 10:
            out += b"@l"
        elif b == 13:
            out += b"@n"
        elif binary and (b < 0x20 or b > 0x7E):
            out += b"@%02X" % b
        else:
            out.append(b)
    out += b"'"
    return bytes(out)


class Writer:
    """Writes one root object. Line breaks (CR LF) are placed between the
    entries of composites whose nesting depth is below `break_depth`, which
    keeps the files diff-friendly; they are blanks to the reader."""

    def __init__(self, break_depth=3):
        self.break_depth = break_depth

    def write(self, root, header_comment=""):
        self.out = bytearray()
        self.handles = {}
        self.count = 0
        if header_comment:
            for line in header_comment.splitlines():
                self.out += ("% " + line).rstrip().encode("cp1252") + CRLF.encode()
        self._obj(root, 0)
        self.out += CRLF.encode()
        return bytes(self.out)

    def _tok(self, text):
        self.out += text if isinstance(text, bytes) else text.encode("cp1252")
        self.out += b" "

    def _sep(self, depth):
        if depth < self.break_depth:
            if self.out.endswith(b" "):
                self.out = self.out[:-1]
            self.out += CRLF.encode() + b"  " * depth

    def _obj(self, obj, depth):
        if obj is None:
            self._tok("@0")
        elif isinstance(obj, bool):
            self._tok("#1" if obj else "#0")
        elif isinstance(obj, int):
            self._tok(str(obj))
        elif isinstance(obj, float):
            self._tok(format_double(obj))
        elif isinstance(obj, str):
            self._tok(_escape_text(obj.encode("cp1252"), False))
        elif isinstance(obj, Binary):
            self._tok(_escape_text(obj.data, True))
        elif isinstance(obj, Ident):
            self._tok(obj.name if obj.executable else "/" + obj.name)
        elif isinstance(obj, (Dict, Array, Record)):
            self._composite(obj, depth)
        else:
            raise TypeError(f"cannot write {type(obj).__name__}")

    def _composite(self, obj, depth):
        key = id(obj)
        if key in self.handles:
            self._tok("@%d" % self.handles[key])
            return
        self.count += 1
        self.handles[key] = self.count
        letter = {Dict: "D", Array: "A", Record: "R"}[type(obj)]
        ident = getattr(obj, "ident", "")
        if ident:
            check_ident(ident)
            if ":" in ident or "." in ident:
                raise ValueError("composite names take no separators")
        self._tok("[" + letter + (":" + ident if ident else ""))
        if isinstance(obj, Dict):
            for k, v in obj.items:
                self._sep(depth)
                self._tok("/" + k)
                self._obj(v, depth + 1)
        elif isinstance(obj, Array):
            for v in obj.items:
                self._sep(depth)
                self._obj(v, depth + 1)
        else:
            # A record is its definition and its value array; keep both on
            # the record's line.
            self._obj(obj.definition, self.break_depth)
            self._obj(obj.values, self.break_depth)
        if isinstance(obj, (Dict, Array)) and obj.items and depth < self.break_depth:
            self._sep(depth)
        self._tok("]")
