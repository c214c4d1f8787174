#pragma once
// The tax-export registry: the guides an export leaves per company, tax and month (base, value and the
// workers they cover), keyed by a number of the registry's generator, and their payment write-off. A
// guide already written off stops a later export of its month for the company.
#include "platform/Currency.h"
#include "platform/TComponent.h"
#include "platform/TDateTime.h"
#include "platform/jovcomp/uDAOFactory.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace folha {

class TEdit_Codigo_Search_JOV;

//! A guide waiting to be written with its export.
struct TImpostoExportado {
    int CodEmp = 0, Chave = 0, CodImp = 0, Referencia = 0, RefPagamento = 0, Tipo = 0, TipoCalc = 0;
    TDateTime DataPgto;
    Currency Base, Valor;
    std::vector<int> Colaboradores;
};

class TEXPORTACAOIMPOSTOSMGR : public TComponent {
public:
    explicit TEXPORTACAOIMPOSTOSMGR(TComponent *prOwner) : TComponent(prOwner) {}
    std::string ClassName() const override { return "TEXPORTACAOIMPOSTOSMGR"; }
    static TEXPORTACAOIMPOSTOSMGR *CreateMGR(TComponent *prOwner, bool prCad) {
        (void)prCad;
        return new TEXPORTACAOIMPOSTOSMGR(prOwner);
    }
    //! The export's tax (its code is read when the guides are inserted).
    int FCODImp = 0;
    //! Reads the tax's register: false when the tax does not exist.
    bool CarregaDaoCadImposto();
    void SetCODEMPAux(int v) { FCodEmp = v; }
    void SetCODIMPAux(int v) { FCodImpAux = v; }
    void SetREFEREAux(int v) { FReferencia = v; }
    void SetREFCOMPAux(int v) { FRefPagamento = v; }
    void SetTIPOAux(int v) { FTipo = v; }
    void SetTipoCalc(int v) { FTipoCalc = v; }
    void SetDataPgto(TDateTime v) { FDataPgto = v; }
    //! Registers the guide of the values set (base, value and the workers, self-employed as negative codes)
    //! and answers its key.
    int InsertImposto(Currency prBase, Currency prValor, const std::set<std::pair<int, int>> &prColaboradores);
    //! Closes the guides inserted: they wait in Pendentes for the export's transaction.
    void CommitDados() {
        FConfirmados.insert(FConfirmados.end(), FPendentes.begin(), FPendentes.end()), FPendentes.clear();
    }
    const std::vector<TImpostoExportado> &Confirmados() const { return FConfirmados; }
    //! The inserts of the guides closed, under the export number.
    void GetScript(TListaScript &prScript, int prOrdemExportacao) const;

    //! Whether the guide of the tax, company and month (payment month of a complementary one, kind of
    //! payroll) already has its payment written off.
    bool ImpostoJaPossuiBaixa(int prCodImp, int prCodEmp, int prRef, int prRefPagamento, int prTipo) const;

private:
    int FCodEmp = 0, FCodImpAux = 0, FReferencia = 0, FRefPagamento = 0, FTipo = 0, FTipoCalc = 0;
    TDateTime FDataPgto;
    std::vector<TImpostoExportado> FPendentes, FConfirmados;
};

} // namespace folha
