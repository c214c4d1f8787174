-- The 13th provision's rows of a month for a range of employees (which of a page's employees have the
-- month stored): as for the vacation provision (999_2392), the employee joins the month's index, which
-- serves every look-up it served before.
DROP INDEX IX_TPROVISAO13_REF;
CREATE INDEX IX_TPROVISAO13_REF ON QRHF_EMP_TPROVISAO13 (BDCODEMP, BDREFP13, BDCODCOL);
