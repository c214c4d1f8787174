-- From January 2025, the first month the demo calculates (December's normal payroll, the vacation
-- provision month by month), the company includes its salary items at the company level, one per pay
-- type: monthly (1), hourly and special hourly (2), daily (3). An exclusion of the company level with a
-- condition keeps each of them to the employees of its pay type, in the vacation and the 13th salary
-- too. Commissioned employees are paid by the commissions typed on the launch sheet. The months before
-- 2026 are otherwise stored history (db/demo/360).
INSERT INTO QRHF_EMP_TVSEMP (BDCODEMP, BDCODVER, BDANOINIVSEMP, BDMESINIVSEMP) VALUES (1, 1, 2025, 1);
INSERT INTO QRHF_EMP_TVSEMP (BDCODEMP, BDCODVER, BDANOINIVSEMP, BDMESINIVSEMP) VALUES (1, 2, 2025, 1);
INSERT INTO QRHF_EMP_TVSEMP (BDCODEMP, BDCODVER, BDANOINIVSEMP, BDMESINIVSEMP) VALUES (1, 3, 2025, 1);
INSERT INTO QRHF_EMP_TVNEMP (BDCODEMP, BDCODVER, BDANOINIVNEMP, BDMESINIVNEMP, BDFERIASVNEMP, BD13VNEMP, BDDESCCONDEMP) VALUES (1, 1, 2025, 1, 'TRUE', 'TRUE', 'not mensalista');
INSERT INTO QRHF_EMP_TVNEMP (BDCODEMP, BDCODVER, BDANOINIVNEMP, BDMESINIVNEMP, BDFERIASVNEMP, BD13VNEMP, BDDESCCONDEMP) VALUES (1, 2, 2025, 1, 'TRUE', 'TRUE', 'not (horista or horistaespecial)');
INSERT INTO QRHF_EMP_TVNEMP (BDCODEMP, BDCODVER, BDANOINIVNEMP, BDMESINIVNEMP, BDFERIASVNEMP, BD13VNEMP, BDDESCCONDEMP) VALUES (1, 3, 2025, 1, 'TRUE', 'TRUE', 'not diarista');

-- The industrial director is paid a pro-labore instead of the monthly salary.
INSERT INTO QRHF_FUNCOES_TVSFUC (BDCODPLAFUC, BDCODTFUC, BDCODVER, BDANOINIVSFUC, BDMESINIVSFUC) VALUES (1, 8, 5, 2025, 1);
INSERT INTO QRHF_FUNCOES_TVNFUC (BDCODPLAFUC, BDCODTFUC, BDCODVER, BDANOINIVNFUC, BDMESINIVNFUC, BDFERIASVNFUC, BD13VNFUC) VALUES (1, 8, 1, 2025, 1, 'TRUE', 'TRUE');

-- Intermittent workers are paid the hours of their convocations, not a monthly hourly salary.
INSERT INTO QRHF_EMP_TVNCOL (BDCODEMP, BDCODCOL, BDCODVER, BDANOINIVNCOL, BDMESINIVNCOL, BDFERIASVNCOL, BD13VNCOL) VALUES (1, 10, 2, 2025, 1, 'TRUE', 'TRUE');
INSERT INTO QRHF_EMP_TVNCOL (BDCODEMP, BDCODCOL, BDCODVER, BDANOINIVNCOL, BDMESINIVNCOL, BDFERIASVNCOL, BD13VNCOL) VALUES (1, 17, 2, 2025, 1, 'TRUE', 'TRUE');
INSERT INTO QRHF_EMP_TVNCOL (BDCODEMP, BDCODCOL, BDCODVER, BDANOINIVNCOL, BDMESINIVNCOL, BDFERIASVNCOL, BD13VNCOL) VALUES (1, 25, 2, 2025, 1, 'TRUE', 'TRUE');

-- The weekly rest on overtime of January spreads the overtime of the month's working days over its
-- Sundays and holidays (the item's own formula counts both from the calendar).
INSERT INTO QRHF_EMP_TVSEMP (BDCODEMP, BDCODVER, BDANOINIVSEMP, BDMESINIVSEMP, BDANOFIMVSEMP, BDMESFIMVSEMP) VALUES (1, 9, 2026, 1, 2026, 1);

-- The month's FGTS deposit is shown on every payslip.
INSERT INTO QRHF_EMP_TVSEMP (BDCODEMP, BDCODVER, BDANOINIVSEMP, BDMESINIVSEMP) VALUES (1, 19, 2026, 1);
