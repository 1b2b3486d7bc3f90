"""Values that refer into library objects: grid rows and cells, chart data
points and hit information kept after what they refer to changed or went
(cases_values.py)."""
import pytest

from conftest import case_names, run_cases

VALUE_CASES = case_names("cases_values")


@pytest.fixture(scope="module")
def value_cases():
    return run_cases("cases_values", VALUE_CASES)


@pytest.mark.parametrize("name", VALUE_CASES)
def test_kept_values_answer_as_invalid_or_raise(value_cases, name):
    passed, output = value_cases[name]
    assert passed, output
