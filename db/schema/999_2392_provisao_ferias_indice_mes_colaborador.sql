-- The vacation provision's rows of a month for a range of employees (which of a page's employees have the
-- month stored): by company and month alone the index reads the company's whole month for every page, and the
-- primary key (company, employee, month...) reads every month of the page's employees. The employee joins the
-- month's index, which serves every look-up it served before.
DROP INDEX IX_TPROVISAOFERIAS_REF;
CREATE INDEX IX_TPROVISAOFERIAS_REF ON QRHF_EMP_TPROVISAOFERIAS (BDCODEMP, BDREFPFER, BDCODCOL);
