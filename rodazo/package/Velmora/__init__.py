"""Python modules of the Orvane Qt components (PySide6)."""
