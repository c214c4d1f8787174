-- The invoices of February 2026 (recorded by the demo, `folha notas`): the month's purchase of coffee from
-- Antônio Carlos Pereira, an individual rural producer (his registration row marks him so, with his CPF),
-- an invoice of the consultant Marcos Antônio Ribeiro as an individual contributor, and an invoice of a
-- work cooperative at the works of Jardim das Flores.
INSERT INTO TTERCEIRO (BDCODTER, BDNOMTER, BDCPFTER) VALUES (1200, 'Antônio Carlos Pereira', '234.567.891-00');
INSERT INTO TTERCEIRO_REF (BDCODTER, BDREFEMP, BDNOMETER, BDPRODPF, BDCPFPROD) VALUES (1200, 202001, 'Antônio Carlos Pereira (Sítio Boa Esperança)', 'TRUE', '234.567.891-00');
