"""Getters and keeping rules that never take the program's objects away
(cases_getters.py), each case in a child interpreter in development mode."""
import pytest

from conftest import case_names, run_cases

GETTER_CASES = case_names("cases_getters")


@pytest.fixture(scope="module")
def getter_cases():
    return run_cases("cases_getters", GETTER_CASES, PYTHONDEVMODE="1")


@pytest.mark.parametrize("name", GETTER_CASES)
def test_getters_leave_the_program_objects(getter_cases, name):
    passed, output = getter_cases[name]
    assert passed, output
