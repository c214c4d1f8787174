#pragma once
// Lines of the MTE termination form (QRH_BASE_MTE_TCONFRESC) and, owned by the line manager, the
// manager of the pay items of a line.
#include "foundation/uVerbasConfigRescisaoMTEDBMGR.h"
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

#define TCONFIGRESCISAOMTE_COLUNAS(C)                                                                                  \
    C(INT, CHAVECONF, "BDCHAVECONF")                                                                                   \
    C(BOOL, Fixa, "BDFIXA")                                                                                            \
    C(STR, DESCRICAO, "BDDESCRICAO", 100)                                                                              \
    C(STR, CLASSIFICACAO, "BDCLASSIFICACAO", 20)                                                                       \
    C(BOOL, IMPZERADO, "BDIMPZERADO")                                                                                  \
    C(BOOL, INCSUBGRUPO, "BDINCSUBGRUPO")                                                                              \
    C(BOOL, PADRAO, "BDPADRAO")

class TConfigRescisaoMTE : public TDAOFactory {
    FOLHA_TABELA(TConfigRescisaoMTE, TCONFIGRESCISAOMTE_COLUNAS)
};

class TConfigRescisaoMTEMGR : public tabela::TMgr<TConfigRescisaoMTEMGR, TConfigRescisaoMTE> {
    FOLHA_MGR(TConfigRescisaoMTEMGR, "QRH_BASE_MTE_TCONFRESC", "tbConfigRescisaoMTE", tabela::Folha)

public:
    //! The line manager with its pay-item manager (in memory, same prCad), which it owns.
    static TConfigRescisaoMTEMGR *CreateMgr(TComponent *prOwner, bool prCad = false);
    bool Inicializa() override;

    TVerbasConfigRescisaoMTEMGR *DaoVerbasConfig() const { return FVerbasConfig; }
    void SetDaoVerbasConfig(TVerbasConfigRescisaoMTEMGR *prDao) { FVerbasConfig = prDao; }

    //! The line of that classification (compared as text).
    void SelectClassificacao(const std::string &prClassificacao);
    //! Every line in the order of its number, with its complement text.
    void SelectConsulta();
    //! Every configured pay item with its line, ordered by the pay item's classification.
    void SelectVerbasConfiguradas();

private:
    TVerbasConfigRescisaoMTEMGR *FVerbasConfig = nullptr; //!< owned as a component
};

} // namespace folha
