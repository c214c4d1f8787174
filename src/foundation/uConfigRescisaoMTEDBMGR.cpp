/*
 * Builds the manager of the termination form lines together with its pay-item manager, and sets
 * the queries that read them. CreateMgr is the way to get both linked.
 */
#include "foundation/uConfigRescisaoMTEDBMGR.h"

#include "platform/StringUtils.h"

namespace folha {

TConfigRescisaoMTEMGR *TConfigRescisaoMTEMGR::CreateMgr(TComponent *prOwner, bool prCad) {
    auto *m = Criar(prOwner, Modulos.Modulo(prCad));
    // Passing m as owner ties the pay-item manager's lifetime to the line manager.
    m->FVerbasConfig = TVerbasConfigRescisaoMTEMGR::CreateMgr_Memory(m, prCad);
    return m;
}

bool TConfigRescisaoMTEMGR::Inicializa() {
    TConfigRescisaoMTE::Inicializa();
    // Only the pointer is dropped; CreateMgr fills it after Criar returns.
    FVerbasConfig = nullptr;
    return true;
}

void TConfigRescisaoMTEMGR::SelectClassificacao(const std::string &prClassificacao) {
    CommandText("select * from qrh_base_mte_tconfresc where bdclassificacao = " + QuotedStr(prClassificacao));
}

void TConfigRescisaoMTEMGR::SelectConsulta() {
    CommandText("select X.*, Y.BDCOMPLEMENTO from SP_QRH_BASE_MTE_TCONFRESC X left outer join TCOMPLEMENTO_HIST Y on "
                "(X.bdcodcomphist = Y.bdcodcomphist) ");
}

void TConfigRescisaoMTEMGR::SelectVerbasConfiguradas() {
    // Inner joins leave out pay items without a configured line, while a missing complement text
    // keeps the row. The numeric bdordemclass lets a caller sort 9 before 10, which text would
    // reverse.
    CommandText("select ver.bdcodver,ver.bdclaver,ver.bddescver,vatu.bdtipocodver,mte.bdchaveconf, conf.bddescricao, "
                "conf.bdclassificacao, CAST(conf.bdclassificacao as numeric(15,6)) bdordemclass, ch.BDCOMPLEMENTO  "
                "from qrh_base_tverbas ver join qrh_base_mte_tverbasconf mte on (ver.bdcodver = mte.bdcodver) join "
                "qrh_base_mte_tconfresc conf on (mte.bdchaveconf = conf.bdchaveconf) join vw_verbas_ref_atual vatu "
                "on (ver.bdcodver = vatu.bdcodver) left outer join TCOMPLEMENTO_HIST ch on (ch.BDCODCOMPHIST = "
                "conf.BDCODCOMPHIST)  order by ver.bdclaver ");
}

} // namespace folha
