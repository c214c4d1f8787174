#pragma once
// What the employees posted into a write batch add up to, kept by each kind's write manager so that a
// run's summary needs no reading back of what it stored.
#include "platform/Currency.h"

namespace folha {

//! The employees posted into a write batch as their payslips show them: earnings and discounts by the
//! kind of each stored item, the header's net and taxes, and the employee's accounting.
struct TTotaisLote {
    int Colaboradores = 0;
    Currency Proventos, Descontos, Liquido, INSS, IRRF, FGTS, Debito, Credito;

    //! Adds a stored item by its kind: 0 an earning, 1 a discount, any other informative.
    void SomaVerba(int prTipoCodVer, Currency prValor) {
        if (prTipoCodVer == 0)
            Proventos += prValor;
        else if (prTipoCodVer == 1)
            Descontos += prValor;
    }
    TTotaisLote &operator+=(const TTotaisLote &o) {
        Colaboradores += o.Colaboradores;
        Proventos += o.Proventos;
        Descontos += o.Descontos;
        Liquido += o.Liquido;
        INSS += o.INSS;
        IRRF += o.IRRF;
        FGTS += o.FGTS;
        Debito += o.Debito;
        Credito += o.Credito;
        return *this;
    }
};

} // namespace folha
