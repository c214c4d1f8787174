-- The complement's items for 2025 at the company level (once), now that the year's other payrolls are
-- paid: the 13th recalculated (330), its averages (340) and the 13th already paid (331).
insert into QRHF_EMP_TVSEMP (BDCODEMP, BDCODVER, BDANOINIVSEMP, BDMESINIVSEMP, BDANOFIMVSEMP, BDMESFIMVSEMP)
select 1, 330, 2025, 1, 2025, 12 from rdb$database
where not exists (select 1 from QRHF_EMP_TVSEMP where BDCODEMP = 1 and BDCODVER = 330 and BDANOINIVSEMP = 2025);
insert into QRHF_EMP_TVSEMP (BDCODEMP, BDCODVER, BDANOINIVSEMP, BDMESINIVSEMP, BDANOFIMVSEMP, BDMESFIMVSEMP)
select 1, 340, 2025, 1, 2025, 12 from rdb$database
where not exists (select 1 from QRHF_EMP_TVSEMP where BDCODEMP = 1 and BDCODVER = 340 and BDANOINIVSEMP = 2025);
insert into QRHF_EMP_TVSEMP (BDCODEMP, BDCODVER, BDANOINIVSEMP, BDMESINIVSEMP, BDANOFIMVSEMP, BDMESFIMVSEMP)
select 1, 331, 2025, 1, 2025, 12 from rdb$database
where not exists (select 1 from QRHF_EMP_TVSEMP where BDCODEMP = 1 and BDCODVER = 331 and BDANOINIVSEMP = 2025);
