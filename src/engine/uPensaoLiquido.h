#pragma once
// Alimony paid as percentages of the net pay, where the net pay depends on the income tax and the
// income tax on the alimony (the alimony is deducted from the tax base). With the tax bracket of the
// month assumed, the net pay is exact: net = (X × (1 − r) + d) / (1 − P × r), X being the base
// before tax (taxable pay less INSS and the other deductions), r and d the bracket's rate and
// deduction and P the percentages that share the same tax; the bracket is then looked up again with
// the alimony deducted until it stays the same.
// - method A: one amount on the total percentage, split among the beneficiaries (the item's value is
//   the sum of the rounded shares);
// - method B: each beneficiary alone, with its own bracket;
// - common rate: every beneficiary under one assumed bracket, the bracket found with all the alimony
//   deducted assumed for the next pass.
#include "engine/uPensaoDependentes.h"
#include "platform/Currency.h"

#include <string>
#include <vector>

namespace folha {

class TInconsistencias_JOV;

namespace pensao {

//! A bracket of the monthly income-tax table: up to Limite (0: no limit), rate and deduction.
struct TFaixaIR {
    Currency Limite, Aliquota, Deducao;
    bool operator==(const TFaixaIR &) const = default;
};

struct TTabelaIR {
    std::vector<TFaixaIR> Faixas; //!< in increasing limits, the last one open
    //! The bracket of a base (the first whose limit is not below it).
    TFaixaIR FaixaDe(Currency prBase) const;
    //! The tax of a base: base × rate − deduction, to the cent, not below 0.
    Currency Imposto(Currency prBase) const;
};

//! A beneficiary's alimony.
struct TParcelaPensao {
    int CodDep = 0;
    std::string Nome;
    Currency Perc, Valor;
};

struct TPensaoLiquido {
    TMetodoPensao Metodo = TMetodoPensao::mpTotal;
    std::vector<TParcelaPensao> Parcelas;
    Currency Total;      //!< the alimony item's value (sum of the shares)
    Currency BaseIR, IR; //!< the tax base with the alimony deducted and the tax on it
    Currency Aliquota;   //!< the bracket's rate the alimony settled on
    int Passagens = 0;   //!< brackets tried
};

//! p% of the net pay when the percentages prPercTotal share a tax of rate prAliquota and deduction
//! prDeducao on the base prBase less the alimony; rounded to the cent.
Currency ParcelaSobreLiquido(Currency prPerc, Currency prPercTotal, Currency prBase, Currency prAliquota,
                             Currency prDeducao);

//! The alimony of an item's beneficiaries (prLinhas) by the method given. Rows with a percentage outside
//! 0-100 are reported and left out; a share above the base is reported and limited to it.
TPensaoLiquido PensaoSobreLiquido(Currency prBase, const TTabelaIR &prTabela, const std::vector<TLinhaPensao> &prLinhas,
                                  TMetodoPensao prMetodo, int prCodVer, TInconsistencias_JOV *prInc = nullptr,
                                  int prCodEmp = 0, int prCodCol = 0);

} // namespace pensao
} // namespace folha
