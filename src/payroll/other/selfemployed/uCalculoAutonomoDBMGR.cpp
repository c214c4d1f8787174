#include "payroll/other/selfemployed/uCalculoAutonomoDBMGR.h"

#include "platform/jovconn/uConexao.h"

namespace folha {

bool TCalculoAutonomoMGR::PostCalcAutonomo(TServicoCalculado &s, const TDadosLivroFiscal &prLivro) {
    FListaExclusao.Add("delete from QRHF_BASE_CALC_TERC where BDCODEMP = ? and BDCODTER = ? and BDCODSERV = ?",
                       {Variant(s.CodEmp), Variant(s.CodTer), Variant(s.CodServ)});
    FInsertCalc.Add(
        "insert into QRHF_BASE_CALC_TERC (BDCODEMP, BDCODTER, BDCODSERV, BDDATASERV, BDDATAPAGSERV, BDREFIRSERV, "
        "BDREFINSSSERV, BDCREDITOSERV, BDDEBITOSERV, BDBINSSCALC, BDBASEINSS, BDVALORINSS, BDFAIXAINSS, "
        "BDBASEINSSNMVNOVO, BDVALORINSSNMVNOVO, BDBASEIR, BDBASEIRTOT, BDBASEIRCALC, BDVALORDEP, BDVALORIR, BDFAIXAIR, "
        "BDTIPODEDUCAOFOLHA, BDVALORDESCONTOSIMPLIFICADO, BDVALORRED, BDVALOUTENTIDADES, BDLIQUIDO) values (?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {Variant(s.CodEmp),
         Variant(s.CodTer),
         Variant(s.CodServ),
         Variant(s.DataServ),
         Variant(s.DataPag),
         Variant(s.RefIr),
         Variant(s.RefInss),
         Variant(s.Proventos),
         Variant(s.Descontos),
         Variant(s.BaseInssServico),
         Variant(s.BaseInss),
         Variant(s.Inss),
         Variant(s.AliqInss),
         Variant(s.BaseInssOutros),
         Variant(s.InssOutros),
         Variant(s.BaseIrrf),
         Variant(std::max(Currency(), s.Valor - s.BaseIrrf)),
         Variant(s.BaseIrrfCalculo),
         Variant(s.DeducaoDependentes),
         Variant(s.Irrf),
         Variant(s.AliqIr),
         Variant(s.TipoDeducao),
         Variant(s.DescontoSimplificado),
         Variant(s.Reducao),
         Variant(s.Sest + s.Senat),
         Variant(s.Liquido)});
    for (const TItemServicoAutonomo &i : s.Itens)
        FInsertVerbas.Add(
            "insert into QRHF_BASE_ITEMS_CALCTERC (BDCODEMP, BDCODTER, BDCODSERV, BDCODVER, BDREFERENCIA, "
            "BDVALOR, BDORVERBATERC) values (?, ?, ?, ?, ?, ?, ?)",
            {Variant(s.CodEmp), Variant(s.CodTer), Variant(s.CodServ), Variant(i.Verba), Variant(i.Referencia),
             Variant(i.Valor), Variant(i.Origem)});
    s.ChaveLivro = prLivro.ChaveAntiga;
    AddOnlineEF(s, prLivro);
    return true;
}

void TCalculoAutonomoMGR::AddOnlineEF(TServicoCalculado &s, const TDadosLivroFiscal &prLivro) {
    TConexao &con = *ConexaoAtual();
    int ordem = 1, origem = 1;
    bool novo = false;
    std::string natureza;
    if (s.ChaveLivro != 0) {
        // The movement already linked to the service keeps its key, order, origin and nature.
        const TQueryResult e = con.Query(
            "select tol.BDORIGEM, ef.BDORDEM, ef.BDCODNAT from TOL_QEF_EMP_TSERAUTOFOLHA tol join QEF_EMP_TMOVSERITENS "
            "ef on (ef.BDCODEMP = tol.BDCODEMP and ef.BDCHAVE = tol.BDCHAVEEF and ef.BDORDEM = tol.BDORDEMEF) where "
            "tol.BDCODEMP = ? and tol.BDCODTERRH = ? and tol.BDCHAVERH = ?",
            {Variant(s.CodEmp), Variant(s.CodTer), Variant(s.CodServ)});
        if (!e.rows.empty()) {
            origem = e.rows[0][0].IsNull() ? 1 : e.rows[0][0].AsInteger();
            ordem = e.rows[0][1].AsInteger();
            natureza = e.rows[0][2].IsNull() ? "" : e.rows[0][2].AsString();
        }
    } else if (prLivro.LanNovo) {
        novo = true;
        s.ChaveLivro = static_cast<int>(con.GenId("GEN_QEF_EMP_TMOVSER"));
    } else {
        // A service not launched by the payroll and without a movement of its own writes nothing there.
        s.ChaveLivro = 0;
        return;
    }
    if (natureza.empty())
        natureza = prLivro.UfServico == prLivro.UfEmpresa ? "1933000" : "2933000";
    s.Natureza = natureza;
    const Variant emp(s.CodEmp), chave(s.ChaveLivro);
    Variant cid;
    if (prLivro.CodCid > 0)
        cid = Variant(prLivro.CodCid);
    FListaOnlineEF.Add(
        "update or insert into QEF_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDCODCID, BDCODTER, BDTIPLAN, BDCODTIPO, "
        "BDNUMDOCINI, BDNUMDOCFIM, BDDATAEMISSAO, BDDT_EXE_SERV, BDREFLAN, BDCODSITNF, BDVALORNOTA) values (?, "
        "?, ?, ?, 1, 200, ?, ?, ?, ?, ?, 0, ?) matching (BDCODEMP, BDCHAVE)",
        {emp, chave, cid, Variant(s.CodTer), Variant(s.Documento), Variant(s.Documento), Variant(s.DataServ),
         Variant(s.DataServ), Variant(s.RefInss), Variant(s.Valor)});
    if (novo) {
        // An incomplete invoice the tax books complete later.
        FListaOnlineEF.Add("update QEF_EMP_TMOVSER set BDCODSTATUSLAN = 3 where BDCODEMP = ? and BDCHAVE = ?",
                           {emp, chave});
        FListaOnlineEF.Add(
            "update or insert into QEF_EMP_TMOVSERSTATUS (BDCODEMP, BDCHAVE, BDORDEMSTATUS, BDCODUSU, "
            "BDCODTIPO, BDCODSTATUSLAN, BDJUSTIFICATIVA, BDDATASTATUS, BDHORA, BDREADONLY, BDCODORISTATUS, "
            "BDCODJUS) values (?, ?, 1, 0, 200, 3, 'Nota incompleta lançada pela folha de pagamento', "
            "current_date, substring(cast(current_time as varchar(20)) from 1 for 8), 'TRUE', 6, 25) "
            "matching (BDCODEMP, BDCHAVE, BDORDEMSTATUS)",
            {emp, chave});
    }
    Variant atvm;
    if (prLivro.CodAtvm >= 1)
        atvm = Variant(prLivro.CodAtvm);
    const bool comIss = s.PercIss > Currency() && s.BaseIss > Currency();
    FListaOnlineEF.Add(
        "update or insert into QEF_EMP_TMOVSERITENS (BDCODEMP, BDCHAVE, BDORDEM, BDVLRCONTAB, BDCODNAT, "
        "BDCODATVM, BDBCISSSER, BDALIQREDISSSER, BDVLRISSSER) values (?, ?, ?, ?, ?, ?, ?, ?, ?) matching "
        "(BDCODEMP, BDCHAVE, BDORDEM)",
        {emp, chave, Variant(ordem), Variant(s.Valor), Variant(natureza), atvm,
         Variant(comIss ? s.BaseIss : Currency()), Variant(comIss ? s.PercIss : Currency()), Variant(s.Iss)});
    FListaOnlineEF.Add(
        "update or insert into QEF_EMP_TMOVSERRET (BDCODEMP, BDCHAVE, BDVLRINSS, BDVLRIR, BDISSRET) values "
        "(?, ?, ?, ?, ?) matching (BDCODEMP, BDCHAVE)",
        {emp, chave, Variant(s.Inss), Variant(s.Irrf), Variant(s.Iss)});
    FListaOnlineEF.Add("update or insert into TOL_QEF_EMP_TSERAUTOFOLHA (BDORIGEM, BDCODEMP, BDCHAVEEF, BDORDEMEF, "
                       "BDCODTERRH, BDCHAVERH) values (?, ?, ?, ?, ?, ?) matching (BDCODEMP, BDCHAVEEF, BDORDEMEF, "
                       "BDCODTERRH, BDCHAVERH)",
                       {Variant(origem), emp, chave, Variant(ordem), Variant(s.CodTer), Variant(s.CodServ)});
}

TListaScript TCalculoAutonomoMGR::CommitCalcAutonomoScript() {
    TListaScript r;
    r.AddAll(std::move(FListaExclusao));
    r.AddAll(std::move(FInsertCalc));
    r.AddAll(std::move(FInsertVerbas));
    r.AddAll(std::move(FListaOnlineEF));
    return r;
}

void TCalculoAutonomoMGR::RollbackCalcAutonomo() {
    FListaExclusao.Clear();
    FInsertCalc.Clear();
    FInsertVerbas.Clear();
    FListaOnlineEF.Clear();
}

bool TCalculoAutonomoMGR::TemVerbaCongelada(int prEmp, int prTer, int prServ) {
    return !ConexaoAtual()
                ->Query("select first 1 1 from QRHF_BASE_ITEMS_CALCTERC where BDCODEMP = ? and BDCODTER = ? and "
                        "BDCODSERV = ? and (upper(BDIGNFORREFA) = 'TRUE' or upper(BDIGNFORREF) = 'TRUE' or "
                        "upper(BDIGNFORVAL) = 'TRUE')",
                        {Variant(prEmp), Variant(prTer), Variant(prServ)})
                .rows.empty();
}

} // namespace folha
