#include "import/webhr/records/uTemporarioZubraDBMGR.h"

#include "import/webhr/uCadastroContratoZubra.h"
#include "platform/DinheiroJson.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"

#include <algorithm>

namespace folha {

TTemporarioZubraMGR::TTemporarioZubraMGR(TComponent *prOwner, const std::string &prClasse, const std::string &prTabela,
                                         bool prCad, bool prIntegracao)
    : TDAOImportacaoZubra(prOwner, prClasse, prTabela),
      FDataModule(prCad && prIntegracao ? "dmFolhaEmpresaCadastro" : "dmFolhaEmpresaConsulta"),
      FTipoPost(prIntegracao ? 1 : 0) {}

void TTemporarioZubraMGR::CarregaDadosTemporarioZubra() { CommandText("select * from " + TableName()); }

void TTemporarioZubraMGR::DeleteRegistrosTemporarioZubra(TListaScript &prScript) {
    prScript.Add("delete from " + TableName());
}

int TTemporarioZubraMGR::Inteiro(const std::string &prCampo) { return temporario_zubra::Inteiro(*this, prCampo); }

TCategoriaInconsistencia TTemporarioZubraMGR::GetArrayCategoryIncParrent() {
    return {"Empresa: " + std::to_string(CodEmpLinha()), "Colaborador: " + std::to_string(CodColLinha())};
}

bool TTemporarioZubraMGR::TemLinhas(const std::string &prSql, const std::vector<Variant> &prParams) {
    return !ConexaoAtual()->Query(prSql, prParams).rows.empty();
}

void TTemporarioZubraMGR::VerificaEmpresa(TInconsistencias_JOV &prInconsistencia,
                                          const TCategoriaInconsistencia &prCategoria) {
    const int empresa = CodEmpLinha();
    if (empresa == 0)
        prInconsistencia.Add_Erro("Código da empresa não informado!", prCategoria);
    else if (!TemLinhas("select * from TEMPRESAS where BDCODEMP = " + std::to_string(empresa)))
        prInconsistencia.Add_Erro("Empresa informada não existe na base de dados!", prCategoria);
}

void TTemporarioZubraMGR::VerificaRegistros(TInconsistencias_JOV &prInconsistencia) {
    FPorLinha.clear();
    const int marcado = FindField("bdINCONSISTENTE");
    for (First(); !Eof(); Next()) {
        const size_t antes = prInconsistencia.Itens().size();
        GetInconsistenciaRegistroDAO(prInconsistencia);
        const auto &itens = prInconsistencia.Itens();
        std::vector<TInconsistencia> daLinha(itens.begin() + static_cast<std::ptrdiff_t>(antes), itens.end());
        bool erro = false;
        for (const TInconsistencia &i : daLinha)
            erro = erro || i.Tipo == TTipoInconsistencia::tiErro;
        if (marcado >= 0) {
            Edit();
            Fields(marcado) = Variant(erro ? 1 : 0);
            Post();
        }
        FPorLinha.push_back(std::move(daLinha));
    }
}

// --- the record classes ------------------------------------------------------------------------------------

std::string TImportacaoZUBRATemporario::GetSqlVirtualDados() {
    std::string sql = TImportacaoZUBRA::GetSqlVirtualDados();
    const std::string de = " from " + (FDaoPrincipal ? FDaoPrincipal->TableName() : std::string());
    const size_t p = sql.rfind(de);
    if (p != std::string::npos)
        sql.insert(p, ", cast(0 as smallint) bdINCONSISTENTE");
    return sql;
}

void TImportacaoZUBRATemporario::LimpaTabelaTemporaria() {
    FScriptLimpeza.Clear();
    Temporario()->DeleteRegistrosTemporarioZubra(FScriptLimpeza);
}

namespace {
//! The first prMax characters of a UTF-8 text.
std::string Primeiros(std::string s, size_t prMax) {
    for (size_t i = 0, n = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && n++ == prMax) {
            s.resize(i);
            break;
        }
    return s;
}
} // namespace

void TImportacaoZUBRATemporario::AddLinha(const std::string &prStr, const std::string &prStringJSON, int prCodArq,
                                          int prCodReg, int prTipoImportacao, int prArqExp) {
    std::vector<std::string> campos = StrToArray(prStr, ';', 0);
    const auto pos = static_cast<size_t>(FPosMotivo);
    if (FPosMotivo < 0 || pos >= campos.size() || Trim(campos[pos]).size() <= 50) {
        TImportacaoZUBRA::AddLinha(prStr, prStringJSON, prCodArq, prCodReg, prTipoImportacao, prArqExp);
        return;
    }
    campos[pos] = Primeiros(Trim(campos[pos]), 50);
    std::string linha;
    for (size_t i = 0; i < campos.size(); ++i)
        linha += (i ? ";" : "") + campos[i];
    const int antes = FDaoPrincipal->RecordCount();
    TImportacaoZUBRA::AddLinha(linha, prStringJSON == prStr ? linha : prStringJSON, prCodArq, prCodReg,
                               prTipoImportacao, prArqExp);
    if (FDaoPrincipal->RecordCount() > antes && FDaoPrincipal->FindField("BDLINHA") >= 0) {
        FDaoPrincipal->Last();
        FDaoPrincipal->Edit();
        FDaoPrincipal->FieldByName("BDLINHA") = Variant(prStr);
        FDaoPrincipal->Post();
    }
}

void TImportacaoZUBRATemporario::CriaDaoTemporario(TTemporarioZubraMGR *prMgr, const std::string &prDescricao) {
    FDaoPrincipal = prMgr;
    SetDescricaoTreeViewImportacao(prDescricao);
}

nlohmann::ordered_json TImportacaoZUBRATemporario::GetLinhasRevisao() const {
    nlohmann::ordered_json linhas = nlohmann::ordered_json::array();
    TTemporarioZubraMGR &p = *Temporario();
    const auto &entradas = p.InconsistenciasPorLinha();
    const int posicao = p.GetRecNo();
    size_t n = 0;
    for (p.First(); !p.Eof(); p.Next(), ++n) {
        nlohmann::ordered_json l = LinhaRevisao(p);
        l["inconsistente"] = p.FindField("bdINCONSISTENTE") >= 0 && p.Inteiro("bdINCONSISTENTE") != 0;
        l["inconsistencias"] =
            n < entradas.size() ? temporario_zubra::Entradas(entradas[n]) : nlohmann::ordered_json::array();
        linhas.push_back(std::move(l));
    }
    if (posicao > 0)
        p.SetRecNo(posicao);
    return linhas;
}

nlohmann::ordered_json TImportacaoZUBRATemporario::GetInconsistenciasRevisao() const {
    nlohmann::ordered_json r = nlohmann::ordered_json::array();
    for (const auto &linha : Temporario()->InconsistenciasPorLinha())
        for (const auto &e : temporario_zubra::Entradas(linha))
            r.push_back(e);
    return r;
}

void VerificaTemporariosZubra(const TListaClassesZubra &prClasses, TInconsistencias_JOV &prInconsistencia) {
    for (const auto &[nome, classe] : prClasses)
        if (auto *t = dynamic_cast<TImportacaoZUBRATemporario *>(classe); t && t->FDaoPrincipal)
            t->Temporario()->VerificaRegistros(prInconsistencia);
}

TListaScript ScriptLimpezaTemporariosZubra(const TListaClassesZubra &prClasses) {
    TListaScript script;
    std::vector<std::string> feitas; // the 13th salary and its advance share a table
    for (const auto &[nome, classe] : prClasses)
        if (const auto *t = dynamic_cast<const TImportacaoZUBRATemporario *>(classe))
            for (const TScriptItem &i : t->ScriptLimpeza())
                if (std::find(feitas.begin(), feitas.end(), i.sql) == feitas.end()) {
                    feitas.push_back(i.sql);
                    script.Add(i.sql);
                }
    return script;
}

namespace temporario_zubra {

std::string Data(TDAOFactory &prDao, const std::string &prCampo) {
    if (prDao.FindField(prCampo) < 0)
        return "";
    const TField f = prDao.FieldByName(prCampo);
    return f.IsNull() ? std::string() : FormatDateTime("yyyy-mm-dd", f.AsDateTime());
}

nlohmann::ordered_json Numero(TDAOFactory &prDao, const std::string &prCampo) {
    if (prDao.FindField(prCampo) < 0 || prDao.FieldByName(prCampo).IsNull())
        return 0;
    const Currency v = prDao.FieldByName(prCampo).AsCurrency();
    if (v.Raw() % Currency::Scale == 0)
        return v.Raw() / Currency::Scale;
    return dinheiro_json::Dinheiro(v); // two decimals, as the commands' JSON prints amounts
}

int Inteiro(TDAOFactory &prDao, const std::string &prCampo) {
    return prDao.FindField(prCampo) < 0 ? 0 : zubra_contrato::Inteiro(prDao.FieldByName(prCampo).Value());
}

nlohmann::ordered_json Entradas(const std::vector<TInconsistencia> &prItens) {
    nlohmann::ordered_json r = nlohmann::ordered_json::array();
    for (const TInconsistencia &i : prItens) {
        const char *tipo = i.Tipo == TTipoInconsistencia::tiErro      ? "erro"
                           : i.Tipo == TTipoInconsistencia::tiAtencao ? "atencao"
                                                                      : "informativo";
        r.push_back({{"tipo", tipo}, {"mensagem", i.Texto}, {"categoria", i.Categoria}});
    }
    return r;
}

} // namespace temporario_zubra

} // namespace folha
