-- The 13th salary of 2026 and its averages configured for the whole year at the company level, as those
-- of 2025: the provision of each month of 2026 simulates the year's 13th salary from them (without
-- them January's provision would find nothing to provide for).
INSERT INTO QRHF_EMP_TVSEMP (BDCODEMP, BDCODVER, BDANOINIVSEMP, BDMESINIVSEMP, BDANOFIMVSEMP, BDMESFIMVSEMP) VALUES (1, 310, 2026, 1, 2026, 12);
INSERT INTO QRHF_EMP_TVSEMP (BDCODEMP, BDCODVER, BDANOINIVSEMP, BDMESINIVSEMP, BDANOFIMVSEMP, BDMESFIMVSEMP) VALUES (1, 311, 2026, 1, 2026, 12);
