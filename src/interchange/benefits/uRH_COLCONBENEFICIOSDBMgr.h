#pragma once
// The data set of the benefit exports: the employees' contracts with, for one reference month, the
// benefit values a provider file needs. The card-provider selection covers the meal voucher, the
// transport voucher and the provider's three card launches; the meal-voucher selection serves the generic
// exports. The provider exports read the rows by column name.
#include "platform/ombrel/uRH_COLCON.h"
#include "platform/ombrel/uSituacaoFuncionario.h"

#include <string>

namespace folha {

class TParametrosSelectBeneficios;

//! Which kind of contract the set holds (the contract base's kind field).
enum class TTipoCadCol { tcNenhumColCon, tcColaborador, tcContribuinte, tcColCon };

class TRH_COLCONBENEFICIOSMGR : public TRH_COLCONMGR {
public:
    using TRH_COLCONMGR::TRH_COLCONMGR;
    std::string ClassName() const override { return "TRH_COLCONBENEFICIOSMGR"; }

    //! The set on the contracts in the employee data module of registration (prCad) or of consultation;
    //! with prIntegracao its posts go to an integration.
    static TRH_COLCONBENEFICIOSMGR *CreateMgr(TComponent *prOwner, bool prCad = false, bool prIntegracao = false);

    //! The benefit kinds of the card-provider selection.
    enum TTipoBeneficio : int {
        tbValeRefeicao = 1,   //!< the month's meal vouchers: quantity × unit value of the agreement
        tbValeTransporte = 2, //!< the month's transport vouchers with card, operator and line
        tbCartao1 = 3,        //!< card launches of kind 0
        tbCartao2 = 4,        //!< card launches of kind 1
        tbCartao3 = 5         //!< card launches of kind 2
    };

    //! The employees of the month prRef (YYYYMM) with the values of benefit kind prTipo (1 to 5). prEmp and
    //! prCol are conditions on the company and the employee (the statement's aliases are in scope; the
    //! employee condition counts only beside a company condition); prSituacao filters by the employees'
    //! situation in the month. With prRef 0 nothing runs.
    void SelectExportacaoSODEXO(const std::string &prEmp, const std::string &prCol, TSituacaoFuncionario prSituacao,
                                int prRef, int prTipo);
    //! The meal-voucher records whose counting period overlaps the parameters' period, with the employee's
    //! register, documents, address and the agreement's latest unit value; the company's address with
    //! prUsaDadosEmpresa, the employee's cost centre with prUsaCentroCusto.
    void SelectExportacaoValeRefeicao(const TParametrosSelectBeneficios &prParametros, bool prUsaDadosEmpresa,
                                      bool prUsaCentroCusto);
    //! The transport selection of the generic exports: none has one, so the set is left as it is.
    void SelectExportacaoValeTransporte(const TParametrosSelectBeneficios &prParametros);

    //! The statement the card-provider selection runs (empty for prRef 0 or a kind outside 1 to 5).
    static std::string SqlExportacaoSODEXO(const std::string &prEmp, const std::string &prCol,
                                           TSituacaoFuncionario prSituacao, int prRef, int prTipo);
    //! The statement the meal-voucher selection runs.
    static std::string SqlExportacaoValeRefeicao(const TParametrosSelectBeneficios &prParametros,
                                                 bool prUsaDadosEmpresa, bool prUsaCentroCusto);

    TTipoCadCol FTipoCadCol = TTipoCadCol::tcColCon;
};

} // namespace folha
