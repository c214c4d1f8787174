#include "platform/ombrel/uVerbasEmpresaMGR.h"

#include "platform/StringUtils.h"

namespace folha {

namespace verbasempresa {

const char *const ColunasRegistro =
    "BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, BDIRVER, "
    "BDFGTSVER, BDPISVER, BDRAISVER, BDBASESFVER, BDBASEHEVER, BDBASEVTVER, BDBASEMAIORVER, BDBASEDSRHEVER, "
    "BDBASEDSRHNVER, BDBASEDSROUVER, BDBASEDSRRVVER, BDBASEGPSVER, BDREEMBGPSVER, BDMENORESVER, BDPROPVER, "
    "BDSITVER, BDTIPOSITVER, BDCONTABILIZAVER, BDDESCCOMPULSORIO, BDREMINTERMVER, BDPAGAESTOURO, "
    "BDGARANTIAMINIMA, BDINDENIZADAVER, BDDSRVER, BDNATRUBRICA, BDFORMREFAUXVER, BDFORMREFVER, BDFORMVALVER, "
    "BDFORMINTVER, BDESPECIALVER, BDESPECIALPENSAOVER, BDESPECIALTOPOVER, ";

//! The register's columns, its three deduct flags included; a database whose register view predates them
//! reads them as unset.
std::string Colunas() {
    TSQLMGR::Emprestimo q;
    q->CommandText("select count(*) N from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'VW_QRH_BASE_TVERBAS_REF' "
                   "and trim(RDB$FIELD_NAME) in ('BDDEDFORMREFAUXVER', 'BDDEDFORMREFVER', 'BDDEDFORMVALVER')");
    return std::string(ColunasRegistro) +
           (q->FN("N").AsInteger() == 3
                ? "BDDEDFORMREFAUXVER, BDDEDFORMREFVER, BDDEDFORMVALVER"
                : "'FALSE' BDDEDFORMREFAUXVER, 'FALSE' BDDEDFORMREFVER, 'FALSE' BDDEDFORMVALVER");
}

bool Bool(TDAOFactory &d, const char *col) { return tabela::TextoParaBool(d.FN(col).AsString()); }

std::shared_ptr<const TDadosVerba> LeLinha(TDAOFactory &d) {
    auto v = std::make_shared<TDadosVerba>();
    v->CodVer = d.FN("BDCODVER").AsInteger();
    v->DescVer = d.FN("BDDESCVER").AsString();
    v->DescRedVer = d.FN("BDDESCREDVER").AsString();
    v->ClaVer = d.FN("BDCLAVER").AsString();
    v->OrdemVer = d.FN("BDORDEMVER").AsInteger();
    v->TipoCodVer = d.FN("BDTIPOCODVER").AsInteger();
    v->TipoRefVer = d.FN("BDTIPOREFVER").AsInteger();
    v->INSSVer = d.FN("BDINSSVER").AsInteger();
    v->IRVer = d.FN("BDIRVER").AsInteger();
    v->FGTSVer = d.FN("BDFGTSVER").AsInteger();
    v->PISVer = Bool(d, "BDPISVER");
    v->RAISVer = Bool(d, "BDRAISVER");
    v->BaseSFVer = d.FN("BDBASESFVER").AsInteger();
    v->BaseHEVer = Bool(d, "BDBASEHEVER");
    v->BaseVTVer = Bool(d, "BDBASEVTVER");
    v->BaseMaiorVer = Bool(d, "BDBASEMAIORVER");
    v->BaseDSRHeVer = Bool(d, "BDBASEDSRHEVER");
    v->BaseDSRHnVer = Bool(d, "BDBASEDSRHNVER");
    v->BaseDSROuVer = Bool(d, "BDBASEDSROUVER");
    v->BaseDSRRvVer = Bool(d, "BDBASEDSRRVVER");
    v->BaseGPSVer = Bool(d, "BDBASEGPSVER");
    v->ReembGPSVer = Bool(d, "BDREEMBGPSVER");
    v->MenoresVer = Bool(d, "BDMENORESVER");
    v->PropVer = Bool(d, "BDPROPVER");
    v->SitVer = d.FN("BDSITVER").AsInteger();
    v->TipoSituacaoVer = d.FN("BDTIPOSITVER").AsInteger();
    v->ContabilizaVer = d.FN("BDCONTABILIZAVER").IsNull() || Bool(d, "BDCONTABILIZAVER");
    v->DescontoCompulsorio = Bool(d, "BDDESCCOMPULSORIO");
    v->RemIntermVer = Bool(d, "BDREMINTERMVER");
    v->PagaEstouro = Bool(d, "BDPAGAESTOURO");
    v->GarantiaMinima = Bool(d, "BDGARANTIAMINIMA");
    v->IndenizadaVer = Bool(d, "BDINDENIZADAVER");
    v->DSRVer = Bool(d, "BDDSRVER");
    v->NaturezaRubrica = d.FN("BDNATRUBRICA").AsInteger();
    v->FormRefAuxVer = d.FN("BDFORMREFAUXVER").AsString();
    v->FormRefVer = d.FN("BDFORMREFVER").AsString();
    v->FormValVer = d.FN("BDFORMVALVER").AsString();
    v->FormIntVer = d.FN("BDFORMINTVER").AsString();
    v->EspecialVer = Bool(d, "BDESPECIALVER");
    v->EspecialPensaoVer = Bool(d, "BDESPECIALPENSAOVER");
    v->EspecialTopoVer = Bool(d, "BDESPECIALTOPOVER");
    v->DedFormRefAuxVer = Bool(d, "BDDEDFORMREFAUXVER");
    v->DedFormRefVer = Bool(d, "BDDEDFORMREFVER");
    v->DedFormValVer = Bool(d, "BDDEDFORMVALVER");
    return v;
}

//! A three-state text column ("TRUE", "FALSE", null) to 1, 0, -1.
int TriEstado(TDAOFactory &d, const char *col) {
    auto f = d.FN(col);
    if (f.IsNull() || Trim(f.AsString()).empty())
        return -1;
    return tabela::TextoParaBool(f.AsString()) ? 1 : 0;
}

int IntOu(TDAOFactory &d, const char *col, int padrao) {
    auto f = d.FN(col);
    return f.IsNull() ? padrao : f.AsInteger();
}

} // namespace verbasempresa

bool TVerbasEmpresaMGR::Inicializa() {
    TMgr::Inicializa();
    FDadosCarregados = false;
    FDados.clear();
    FEscolhas.clear();
    return true;
}

void TVerbasEmpresaMGR::SelectCalc(const std::string &prCondEmpresa) {
    Inicializa();
    CommandText("select " + verbasempresa::Colunas() + " from VW_QRH_BASE_TVERBAS_REF order by BDCODVER");
    GuardaDados(*this);
    First();
    CarregaEscolhas(prCondEmpresa);
}

void TVerbasEmpresaMGR::SelectAllVerbas(int prReferencia) {
    SetCompentencia(prReferencia);
    SelectCalc("");
}

void TVerbasEmpresaMGR::Select_Cadastro() {
    CommandText("select " + verbasempresa::Colunas() + " from VW_QRH_BASE_TVERBAS_REF order by BDORDEMVER, BDCODVER");
}

void TVerbasEmpresaMGR::CarregaDados() {
    TSQLMGR::Emprestimo q;
    q->CommandText("select " + verbasempresa::Colunas() + " from VW_QRH_BASE_TVERBAS_REF");
    GuardaDados(*q);
}

void TVerbasEmpresaMGR::GuardaDados(TDAOFactory &prLinhas) {
    for (prLinhas.First(); !prLinhas.Eof(); prLinhas.Next()) {
        auto dados = verbasempresa::LeLinha(prLinhas);
        FDados[dados->CodVer] = dados;
    }
    FDadosCarregados = true;
}

std::shared_ptr<const TDadosVerba> TVerbasEmpresaMGR::GetDadosVerba(int prCodigo) {
    if (!FDadosCarregados)
        CarregaDados();
    auto it = FDados.find(prCodigo);
    return it == FDados.end() ? nullptr : it->second;
}

void TVerbasEmpresaMGR::CarregaEscolhas(const std::string &prCondEmpresa) {
    std::string where;
    if (!Trim(prCondEmpresa).empty())
        AddCondWhere(where, UpperCase(prCondEmpresa));
    TSQLMGR::Emprestimo q;
    q->CommandText("select BDCODEMP, BDCLASSIFVEREMP, BDCODVER, BDTIPOCOL, BDCLASSECOL, BDCOMFGTS, BDTIPOCALCAVUL, "
                   "BDINTERMITENTE, BDAULISTA from QRHF_BASE_TVERBASEMP " +
                   where + " order by BDCODEMP, BDCLASSIFVEREMP, BDCODVER");
    for (q->First(); !q->Eof(); q->Next()) {
        TEscolha e;
        e.classificacao = Trim(q->FN("BDCLASSIFVEREMP").AsString());
        e.verba = q->FN("BDCODVER").AsInteger();
        e.tipo_col = verbasempresa::IntOu(*q, "BDTIPOCOL", -1);
        e.classe = verbasempresa::IntOu(*q, "BDCLASSECOL", -1);
        e.tipo_calc_avulsa = verbasempresa::IntOu(*q, "BDTIPOCALCAVUL", 0);
        e.com_fgts = verbasempresa::TriEstado(*q, "BDCOMFGTS");
        e.intermitente = verbasempresa::TriEstado(*q, "BDINTERMITENTE");
        e.aulista = verbasempresa::TriEstado(*q, "BDAULISTA");
        FEscolhas[q->FN("BDCODEMP").AsInteger()].push_back(std::move(e));
    }
}

const std::vector<TVerbasEmpresaMGR::TEscolha> &TVerbasEmpresaMGR::EscolhasDa(int prEmpresa) {
    auto it = FEscolhas.find(prEmpresa);
    if (it == FEscolhas.end()) {
        CarregaEscolhas("BDCODEMP = " + std::to_string(prEmpresa));
        it = FEscolhas.find(prEmpresa);
        if (it == FEscolhas.end())
            it = FEscolhas.emplace(prEmpresa, std::vector<TEscolha>{}).first; // remember the miss
    }
    return it->second;
}

int TVerbasEmpresaMGR::GetVerbaEmpresaPorClassificacao(int prEmpresa, int prTipoColaborador, int prClasse,
                                                       bool prComFGTS, const std::string &prClassificacao,
                                                       int prTipoCalcAvulsa, bool prIntermitente, bool prAulista) {
    const std::string classificacao = Trim(prClassificacao);
    int melhor = 0, melhor_peso = -1;
    for (const TEscolha &e : EscolhasDa(prEmpresa)) {
        if (e.classificacao != classificacao)
            continue;
        // Each condition the row names must hold; each one named weighs for the choice.
        int peso = 0;
        auto confere = [&peso](int exigido, int atual) {
            if (exigido < 0)
                return true;
            ++peso;
            return exigido == atual;
        };
        if (!confere(e.tipo_col, prTipoColaborador) || !confere(e.classe, prClasse) ||
            !confere(e.com_fgts, prComFGTS ? 1 : 0) || !confere(e.intermitente, prIntermitente ? 1 : 0) ||
            !confere(e.aulista, prAulista ? 1 : 0))
            continue;
        if (e.tipo_calc_avulsa != 0) {
            if (e.tipo_calc_avulsa != prTipoCalcAvulsa)
                continue;
            ++peso;
        }
        if (peso > melhor_peso) { // rows come in code order: the lowest code wins a tie
            melhor = e.verba;
            melhor_peso = peso;
        }
    }
    return melhor;
}

} // namespace folha
