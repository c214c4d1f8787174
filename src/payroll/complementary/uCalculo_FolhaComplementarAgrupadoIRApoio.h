#pragma once
// What the grouped complement's income tax and alimony apportionments share: the identity of each payroll
// summed into the grouped calculation, the write sets of a stored payroll, and the writers of the IR detail
// rows.
#include "payroll/complementary/uCalculo_FolhaComplementarAgrupado.h"
#include "platform/Currency.h"
#include "platform/Variant.h"
#include "platform/jovcomp/uDAOFactory.h"

#include <string>
#include <vector>

namespace folha {
class TCalculo;
}

namespace folha::agrupado_ir {

//! One payroll of the summed list: company, employee, month, payment date YYYYMMDD and taker order.
struct TFolhaSomada {
    int Emp = 0, Col = 0, Ref = 0, RefFC = 0, Ordem = 0;
};

//! The payroll of a line of the summed list ("emp.col.ref.reffc.ordem").
TFolhaSomada Separa(const std::string &prLinha);
Variant I(int prValor);
//! The nested calculation's IR detail write set, opened empty when its selection left it closed.
TDAOFactory &DetalhamentoIR(TCalculo &prCalculo);
const char *Texto(bool prValor);
//! Share of a total by part of a whole, rounded half away from zero to cents (0 for a whole of 0); the
//! quotient is taken exactly, never through a real.
Currency fArredonda(Currency prTotal, Currency prParte, Currency prTodo);

//! The write sets of one stored payroll: its header, items and item details, and how they are keyed.
struct TGravacaoFolha {
    TDAOFactory *Cabecalho = nullptr, *Verbas = nullptr, *Detalhes = nullptr, *Pensoes = nullptr;
    bool Tomador = false;
    const char *ColRef() const { return Tomador ? "BDREFTOMADOR" : "BDREFFN"; }
    std::string ChaveCabecalho() const {
        return Tomador ? "BDCODEMP;BDCODCOL;BDREFTOMADOR;BDREFFC;BDORDEM" : "BDCODEMP;BDCODCOL;BDREFFN;BDREFFC";
    }
    std::vector<Variant> ValoresCabecalho(const TFolhaSomada &f) const {
        if (Tomador)
            return {I(f.Emp), I(f.Col), I(f.Ref), I(f.RefFC), I(f.Ordem)};
        return {I(f.Emp), I(f.Col), I(f.Ref), I(f.RefFC)};
    }
    //! The current header's payroll identity.
    TFolhaSomada Atual() const {
        TFolhaSomada f;
        f.Emp = Cabecalho->FN("BDCODEMP").AsInteger();
        f.Col = Cabecalho->FN("BDCODCOL").AsInteger();
        f.Ref = Cabecalho->FN(ColRef()).AsInteger();
        f.RefFC = Cabecalho->FN("BDREFFC").AsInteger();
        f.Ordem = Tomador ? Cabecalho->FN("BDORDEM").AsInteger() : 0;
        return f;
    }
    //! Positions a child set on the row of the current payroll and item code; false when there is none.
    bool LocalizaFilho(TDAOFactory &prFilho, int prCodVer) const {
        const TFolhaSomada f = Atual();
        if (Tomador)
            return prFilho.SearchKey("BDCODEMP;BDCODCOL;BDREFTOMADOR;BDREFFC;BDORDEM;BDCODVER",
                                     {I(f.Emp), I(f.Col), I(f.Ref), I(f.RefFC), I(f.Ordem), I(prCodVer)});
        return prFilho.SearchKey("BDCODEMP;BDCODCOL;BDREFFN;BDREFFC;BDCODVER",
                                 {I(f.Emp), I(f.Col), I(f.Ref), I(f.RefFC), I(prCodVer)});
    }
};

//! The IR writer: adds the row's figures to the stored row of the same key and IR kind, or appends it.
void pAdicionaDetalhamentoIR(TDAOFactory &prDet, const TDadosIRDetalhamento &d);
//! The alimony writer: the payroll's row (whatever its IR kind) gains the beneficiary's amount.
void pAdicionaDetalhamentoIRPensao(TDAOFactory &prDet, const TDadosIRDetalhamento &d, int prTipoCalcIR);

} // namespace folha::agrupado_ir
