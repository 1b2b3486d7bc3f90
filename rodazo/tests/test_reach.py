"""Signals and methods a Python program reaches
(cases_reach.py), each case in a child interpreter in development mode."""
import pytest

from conftest import case_names, run_cases

REACH_CASES = case_names("cases_reach")


@pytest.fixture(scope="module")
def reach_cases():
    return run_cases("cases_reach", REACH_CASES, PYTHONDEVMODE="1")


@pytest.mark.parametrize("name", REACH_CASES)
def test_reaches_python(reach_cases, name):
    passed, output = reach_cases[name]
    assert passed, output
