#include "foundation/uSalMinDBMGR.h"

namespace folha {

namespace {
constexpr const char *Tabela = "QRHF_TABELAS_TSALMIN";
const char *Modulo(bool prCad) { return consts::Modulo(prCad, consts::dmFolhaCadastro, consts::dmFolhaConsulta); }
} // namespace

TSalMinMGR *TSalMinMGR::CreateMgr(TComponent *prOwner, bool prCad) {
    return tabela::CriarMgr<TSalMinMGR>(prOwner, Modulo(prCad), "tbSalMin", Tabela);
}

TSalMinMGR *TSalMinMGR::CreateMgrFirst0(TComponent *prOwner, bool prCad) {
    return tabela::CriarMgr<TSalMinMGR>(prOwner, Modulo(prCad), "tbSalMin", Tabela, TPostType::tpFirst0);
}

TSalMinMGR *TSalMinMGR::CreateMgr_Memory(TComponent *prOwner, bool prCad) {
    return tabela::CriarMgr<TSalMinMGR>(prOwner, Modulo(prCad), "tbSalMin", Tabela, TPostType::tpMemory);
}

bool TSalMinMGR::Inicializa() {
    TSalMin::Inicializa();
    return true;
}

void TSalMinMGR::Select_Calc(int prRef) {
    CommandText("select bdrefsm, bdSalMin from QRHF_TABELAS_TSALMIN where bdrefsm <= " + std::to_string(prRef) +
                " order by bdrefsm DESC ");
}

Currency TSalMinMGR::GetSalarioMinimo(int prRef) {
    // Rows are newest first: skip the versions after the reference.
    First();
    while (!Eof() && GetREFSM() > prRef)
        Next();
    return Eof() ? Currency() : GetSALMIM();
}

void TSalMinMGR::SelectSalMinRef(int prRef) {
    CommandText("select bdrefsm, bdSalMin from QRHF_TABELAS_TSALMIN where bdrefsm = (select max(bdrefsm) from "
                "QRHF_TABELAS_TSALMIN where bdrefsm <= " +
                std::to_string(prRef) + ")");
}

void TSalMinMGR::Select_Calculo_Individual(int prRef) {
    CommandText("select first 1 BDSALMIN,BDREFSM from QRHF_TABELAS_TSALMIN where BDREFSM <= " + std::to_string(prRef) +
                " order by BDREFSM DESC ");
}

void TSalMinMGR::GetConsultaSalMin() {
    CommandText("select BDREFSM, BDSALMIN from QRHF_TABELAS_TSALMIN order by BDREFSM");
}

} // namespace folha
