-- The advance of the 13th salary of 2026 at the company level, as in 2025: paid with a vacation when
-- the employee asks for it (or in November), half the monthly salary; the director has none.
INSERT INTO QRHF_EMP_TVSEMP (BDCODEMP, BDCODVER, BDANOINIVSEMP, BDMESINIVSEMP, BDANOFIMVSEMP) VALUES (1, 300, 2026, 1, 2026);
INSERT INTO QRHF_EMP_TVNCOL (BDCODEMP, BDCODCOL, BDCODVER, BDANOINIVNCOL, BDMESINIVNCOL, BDANOFIMVNCOL, BDFERIASVNCOL, BD13VNCOL) VALUES (1, 11, 300, 2026, 1, 2026, 'TRUE', 'TRUE');
