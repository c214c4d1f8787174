-- Revenue of companies under the simplified tax regime (a table of the tax-bookkeeping module, read by
-- the payroll's formulas): per company, tax code and reference month, the amounts of revenue.
CREATE TABLE QEF_EMP_TSIMPLESNACIONAL (
    BDCODEMP INTEGER NOT NULL,
    BDCODIMP INTEGER NOT NULL,
    BDREFERENCIA INTEGER NOT NULL,
    BDVALOR NUMERIC(18,4) DEFAULT 0
);
