// The check of each prepared pay item an import brings in: the company and the employee it names must
// exist. Failures are errors of the import's list under the row's categories; the row is not refused here.
#include "engine/uMedias.h"
#include "platform/ReferenciaTexto.h"

namespace folha {

namespace verbas_prep_importacao {

//! A row of the select exists.
bool Existe(TDAOFactory &prDao, const std::string &prSql, const std::vector<Variant> &prParams) {
    return !prDao.Conexao().Query(prSql, prParams).rows.empty();
}

} // namespace verbas_prep_importacao

TVerbasPrepFNMGR *TVerbasPrepFNMGR::CreateMgr(TComponent *prOwner, bool prCad, bool prImportacao) {
    return Criar(prOwner, Modulos.Modulo(prCad), prImportacao ? TPostType::tpIntegracao : TPostType::tpTable);
}

TCategoriaInconsistencia TVerbasPrepFNMGR::GetArrayCategoryInconsistencia() {
    const int tpcc = FindField("BDCODTPCC");
    return {"Empresa: " + std::to_string(GetCODEMP()), "Colaborador: " + std::to_string(GetCODCOL()),
            "Competência: " + MesAnoTexto(GetREFERENCIA()),
            "Centro de Custo: " + (tpcc >= 0 ? Fields(tpcc).AsString() : std::string())};
}

void TVerbasPrepFNMGR::GetInconsistenciaRegistroDAO(TInconsistencias_JOV &prLista) {
    using verbas_prep_importacao::Existe;
    if (PostType() != TPostType::tpIntegracao)
        return;
    const TCategoriaInconsistencia categorias = GetArrayCategoryInconsistencia();
    const int emp = GetCODEMP(), col = GetCODCOL();
    if (emp == 0)
        prLista.Add_Erro("Código da empresa não informado!", categorias);
    else if (!Existe(*this, "select first 1 1 from TEMPRESAS where BDCODEMP = ?", {Variant(emp)}))
        prLista.Add_Erro("Empresa informada não existe na base de dados!", categorias);
    if (col == 0)
        prLista.Add_Erro("Código do colaborador não informado!", categorias);
    else if (col > 0 && !Existe(*this, "select first 1 1 from QRH_EMP_TCOLCON where (BDCODEMP = ?) and (BDCODCOL = ?)",
                                {Variant(emp), Variant(col)}))
        prLista.Add_Erro("Colaborador informado não existe na base de dados!", categorias);
}

} // namespace folha
