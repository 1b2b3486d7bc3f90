"""Closed windows let go of the models their views and series were given,
whatever handlers the program connected (cases_released.py)."""
import pytest

from conftest import case_names, run_cases

RELEASED_CASES = case_names("cases_released")


@pytest.fixture(scope="module")
def released_cases():
    return run_cases("cases_released", RELEASED_CASES, PYTHONDEVMODE="1")


@pytest.mark.parametrize("name", RELEASED_CASES)
def test_closed_window_frees_its_model(released_cases, name):
    passed, output = released_cases[name]
    assert passed, output
