-- The company's 13th salary of 2026 and its averages, as those of 2025 (the clerk's step at the start
-- of the year): the provision of a month simulates the year's 13th salary from its items.
update or insert into QRHF_EMP_TVSEMP (BDCODEMP, BDCODVER, BDANOINIVSEMP, BDMESINIVSEMP, BDDIAINIVSEMP,
                                       BDANOFIMVSEMP, BDMESFIMVSEMP)
values (1, 310, 2026, 1, 0, 2026, 12)
matching (BDCODEMP, BDCODVER, BDANOINIVSEMP, BDMESINIVSEMP, BDDIAINIVSEMP);
update or insert into QRHF_EMP_TVSEMP (BDCODEMP, BDCODVER, BDANOINIVSEMP, BDMESINIVSEMP, BDDIAINIVSEMP,
                                       BDANOFIMVSEMP, BDMESFIMVSEMP)
values (1, 311, 2026, 1, 0, 2026, 12)
matching (BDCODEMP, BDCODVER, BDANOINIVSEMP, BDMESINIVSEMP, BDDIAINIVSEMP);
