"""Walks every getter of a module's classes that answers a QObject: each one
is read through a Python object the program does not hold, that object is
dropped and the garbage collected, and every object the program holds must
still work. Used by cases_getters.py.

The walk starts from objects a program makes (roots) and follows the answers
of the getters to the module's objects behind them; the event arguments and
other classes the module lets Python make are made from what was found.
A method counts as a getter when it takes no argument or only arguments the
walk can give (numbers, texts, objects it found) and its signature answers a
QObject or an object of unknown type; methods that change what an object
holds (add..., remove..., take..., create... other than the mime data) are
left out, since calling them is no reading."""
import collections.abc
import gc
import inspect
import typing

import shiboken6
from PySide6.QtCore import QCoreApplication, QEvent, QModelIndex, QObject

CHANGING = ("add", "append", "insert", "take", "remove", "clear", "delete", "exec", "popup", "show", "hide",
            "close", "clone", "new", "make", "build", "detach", "release", "navigate", "back", "forward",
            "set", "create")
# Named reads that look like changes: each answers an object without making
# a new one the library keeps.
READS = {"createMimeData"}


def settle():
    for _ in range(2):
        gc.collect()
        QCoreApplication.processEvents()
        QCoreApplication.sendPostedEvents(None, QEvent.DeferredDelete)


def signatures(function):
    from shibokensupport.signature import get_signature
    try:
        signature = get_signature(function)
    except Exception:
        return []
    found = signature if isinstance(signature, list) else [signature]
    return [s for s in found if isinstance(s, inspect.Signature)]


def _types_in(annotation):
    if isinstance(annotation, type):
        return [annotation]
    result = []
    for argument in typing.get_args(annotation):
        result.extend(_types_in(argument))
    return result


def may_answer_a_qobject(annotation):
    if annotation is inspect.Signature.empty or annotation is None:
        return False
    if annotation is object or annotation is typing.Any:
        return True
    if isinstance(annotation, str):
        return "PyObject" in annotation or "object" == annotation
    return any(t is object or (isinstance(t, type) and issubclass(t, QObject)) for t in _types_in(annotation))


class Walk:
    def __init__(self, module_name):
        self.module_name = module_name
        # Pointer -> (wrapper, how to read it again): what the program holds.
        self.held = {}
        self.order = []
        # (class, arguments) of the objects the walk made itself: each check
        # makes a fresh one.
        self.made = []
        self.read = set()
        self.failures = []

    # --- what the program holds -------------------------------------------

    @staticmethod
    def key(obj):
        return shiboken6.getCppPointer(obj)[0]

    def hold(self, obj, recipe):
        if not isinstance(obj, QObject) and not type(obj).__module__.startswith("Velmora."):
            return False
        if not shiboken6.isValid(obj):
            return False
        k = self.key(obj)
        if k in self.held:
            return False
        self.held[k] = (obj, recipe)
        self.order.append(k)
        return True

    def root(self, obj):
        self.hold(obj, None)

    # --- arguments --------------------------------------------------------

    def argument(self, annotation):
        if annotation is int:
            return 0
        if annotation is float:
            return 0.0
        if annotation is bool:
            return False
        if annotation is str:
            return ""
        if annotation is QModelIndex:
            return QModelIndex()
        for t in _types_in(annotation):
            if isinstance(t, type) and t not in (type(None), object, typing.Any):
                for obj, _ in self.held.values():
                    if isinstance(obj, t) and shiboken6.isValid(obj):
                        return obj
        origin = typing.get_origin(annotation)
        if origin in (list, typing.List, typing.Sequence, collections.abc.Sequence, collections.abc.Iterable):
            return [0] if typing.get_args(annotation) == (int,) else []
        raise LookupError(annotation)

    def arguments(self, signature):
        result = []
        for parameter in list(signature.parameters.values()):
            if parameter.name == "self" or parameter.default is not inspect.Parameter.empty:
                continue
            if parameter.kind in (parameter.VAR_POSITIONAL, parameter.VAR_KEYWORD):
                continue
            result.append(self.argument(parameter.annotation))
        return tuple(result)

    # --- getters ------------------------------------------------------------

    def getters(self, cls):
        """(name, arguments) of every getter of the module's classes that
        cls has, with arguments the walk can give."""
        names = set()
        for klass in cls.__mro__:
            if getattr(klass, "__module__", "").startswith("Velmora."):
                names.update(n for n, v in vars(klass).items() if not n.startswith("_") and callable(v))
        result = []
        for name in sorted(names):
            if name.startswith(CHANGING) and name not in READS:
                continue
            function = getattr(cls, name, None)
            if function is None or isinstance(inspect.getattr_static(cls, name), staticmethod):
                continue
            for signature in signatures(function):
                if not may_answer_a_qobject(signature.return_annotation):
                    continue
                try:
                    arguments = self.arguments(signature)
                except LookupError:
                    continue
                result.append((name, arguments))
                break
        return result

    def discover(self, depth=3):
        """Reads every getter of everything held, holding the answers."""
        frontier = list(self.order)
        for _ in range(depth):
            found = []
            for k in frontier:
                obj = self.held[k][0]
                if not shiboken6.isValid(obj):
                    continue
                for name, arguments in self.getters(type(obj)):
                    try:
                        answer = getattr(obj, name)(*arguments)
                    except Exception:
                        continue
                    for item in (answer if isinstance(answer, list) else [answer]):
                        if item is not None and self.hold(item, (k, name, arguments)):
                            found.append(self.key(item))
            frontier = found
            settle()

    def make_classes(self, module, names=None):
        """Makes the module's classes that the walk can give arguments for
        (event arguments and the like); the program holds them."""
        for name, cls in sorted(vars(module).items()):
            if not isinstance(cls, type) or (names is not None and name not in names):
                continue
            for signature in signatures(cls):
                try:
                    arguments = self.arguments(signature)
                    obj = cls(*arguments)
                except Exception:
                    continue
                self.root(obj)
                self.made.append(lambda cls=cls, arguments=arguments: cls(*arguments))
                break

    def make(self, factory):
        """An object the program makes with factory; each check makes a fresh one."""
        self.root(factory())
        self.made.append(factory)

    # --- the check ----------------------------------------------------------

    def check(self):
        """Reads each getter of each object through a fresh Python object of
        it that the program does not hold, drops that, collects and checks
        that everything the program holds still works."""
        for k in list(self.order):
            obj, recipe = self.held[k]
            if recipe is None or not shiboken6.isValid(obj):
                continue
            getters = self.getters(type(obj))
            if not getters:
                continue
            # The program lets go of this one and of what it read through it
            # (kept by it where the library's rule says so); each read takes
            # it afresh.
            self.held[k] = (None, recipe)
            label = "%s read by %s" % (type(obj).__name__, recipe[1])
            del obj
            dropped = self.descendants(k)
            saved = {d: self.held[d] for d in dropped}
            for d in dropped:
                self.held[d] = (None, saved[d][1])
            if not self.read_once(lambda: None, label, None):
                return
            for name, arguments in getters:
                if not self.read_once(lambda: self.again_from(recipe, k), name, arguments):
                    return
            self.held[k] = (self.again_from(recipe, k), recipe)
            for d in dropped:
                self.held[d] = (self.again_from(saved[d][1], d), saved[d][1])
        for make in self.made:
            sample = make()
            getters = self.getters(type(sample))
            del sample
            for name, arguments in getters:
                if not self.read_once(make, name, arguments):
                    return

    def descendants(self, k):
        """The held objects read through k, directly or not, in reading order."""
        found = []
        for d in self.order:
            recipe = self.held[d][1]
            if recipe is not None and (recipe[0] == k or recipe[0] in found):
                found.append(d)
        return found

    def read_once(self, source_of, name, arguments):
        """One read of the getter name through the object source_of() gives;
        with arguments None, only the check (name is then the label)."""
        if arguments is None:
            label = "dropping " + name
        else:
            source = source_of()
            if source is None:
                return True
            label = "%s.%s" % (type(source).__name__, name)
            try:
                answer = getattr(source, name)(*arguments)
            except Exception:
                answer = None
            self.read.add(label)
            del source, answer
        settle()
        broken = sorted({type(o).__name__ for o, _ in self.held.values() if o is not None and not shiboken6.isValid(o)})
        if broken:
            self.failures.append("%s made the program's %s unusable" % (label, ", ".join(broken)))
            return False
        return True

    def again_from(self, recipe, k):
        source_key, name, arguments = recipe
        source = self.held[source_key][0]
        if source is None or not shiboken6.isValid(source):
            return None
        answer = getattr(source, name)(*arguments)
        for item in (answer if isinstance(answer, list) else [answer]):
            if item is not None and shiboken6.isValid(item) and self.key(item) == k:
                return item
        return None
