"""Values a program keeps from the grid while the grid changes under them
(cases_kept.py), each case in a child interpreter in development mode."""
import pytest

from conftest import case_names, run_cases

KEPT_CASES = case_names("cases_kept")


@pytest.fixture(scope="module")
def kept_cases():
    return run_cases("cases_kept", KEPT_CASES, PYTHONDEVMODE="1")


@pytest.mark.parametrize("name", KEPT_CASES)
def test_kept_values_stay_safe(kept_cases, name):
    passed, output = kept_cases[name]
    assert passed, output
