"""The ownership rules of the modules: every object a library method keeps,
reparents or deletes, and every object a Python override makes for the
library, outlives the Python names of it (cases_ownership.py)."""
import pytest

from conftest import case_names, run_cases

OWNERSHIP_CASES = case_names("cases_ownership")


@pytest.fixture(scope="module")
def ownership_cases():
    return run_cases("cases_ownership", OWNERSHIP_CASES)


@pytest.mark.parametrize("name", OWNERSHIP_CASES)
def test_temporaries_handed_to_the_library_stay(ownership_cases, name):
    passed, output = ownership_cases[name]
    assert passed, output
