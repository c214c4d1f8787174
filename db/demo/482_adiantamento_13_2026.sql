-- Carlos (2) asked for the advance of his 13th salary of 2026 with his January vacation: the advance's
-- item at his own level for that month (half the monthly salary, as the company's advance of 2025).
INSERT INTO QRHF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER, BDANOINIVSCOL, BDMESINIVSCOL, BDANOFIMVSCOL, BDMESFIMVSCOL) VALUES (1, 2, 300, 2026, 1, 2026, 1);
