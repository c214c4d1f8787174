-- The stored pay items of months imported from another payroll system, per company, employee, month
-- (BDREFFF, YYYYMM) and pay item, as the earlier-value sums read them beside the stored payrolls. No
-- records are imported into this system yet: the view answers empty with the columns its readers expect.
CREATE VIEW VW_QRHF_EMP_TFICHAIMP (BDCODEMP, BDCODCOL, BDREFFF, BDCODVER, BDVREFAUXFF, BDVREFFF, BDVVALFF) AS
SELECT CAST(NULL AS INTEGER), CAST(NULL AS INTEGER), CAST(NULL AS INTEGER), CAST(NULL AS INTEGER),
       CAST(0 AS NUMERIC(18,4)), CAST(0 AS NUMERIC(18,4)), CAST(0 AS NUMERIC(18,4))
  FROM RDB$DATABASE WHERE 1 = 0;
