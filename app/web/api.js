// The JSON API of folha serve: screens, commands and their executions, followed by polling.
export const mrCancel = 2;

async function pedido(metodo, caminho, corpo) {
  const opcoes = { method: metodo, credentials: 'same-origin', headers: {} };
  if (corpo !== undefined) {
    opcoes.headers['Content-Type'] = 'application/json';
    opcoes.body = JSON.stringify(corpo);
  }
  const r = await fetch(caminho, opcoes);
  const texto = await r.text();
  return { status: r.status, dados: texto ? JSON.parse(texto) : null };
}

export const classes = () => pedido('GET', '/api/classes');
export const abreTela = (classe, parametros) => pedido('POST', '/api/telas', { classe, parametros });
export const tela = (id) => pedido('GET', `/api/telas/${id}`);
export const fechaTela = (id) => pedido('DELETE', `/api/telas/${id}`);
export const arquivo = (t, nome) => `/api/telas/${t}/arquivos/${nome}`;
export const execucao = (t, e, desde) => pedido('GET', `/api/telas/${t}/execucoes/${e}?desde=${desde}`);
export const cancela = (t, e) => pedido('POST', `/api/telas/${t}/execucoes/${e}/cancelar`, {});
// The type-ahead rows of a lookup edit: {linhas: [{codigo, descricao}]}.
export const busca = (t, controle, texto) =>
  pedido('GET', `/api/telas/${t}/c/${encodeURIComponent(controle)}/busca?texto=${encodeURIComponent(texto)}`);

const espera = (ms) => new Promise((fim) => setTimeout(fim, ms));

// Runs a command and follows its execution to the end. `ui` shows what happens:
// { mensagem(evento), pergunta(evento) -> Promise<resultado>, progresso(evento | null, cancelar), tela(snapshot), erro(texto) }.
export async function comanda(snapshot, controle, evento, args, ui) {
  const r = await pedido('POST', `/api/telas/${snapshot.id}/c/${controle}/${evento}`, { versao: snapshot.versao, args });
  if (r.status === 409) {
    if (r.dados.tela) ui.tela(r.dados.tela);
    return r.dados.tela;
  }
  if (r.status !== 200) {
    ui.erro(r.dados && r.dados.erro ? r.dados.erro : `Erro ${r.status}`);
    return snapshot;
  }
  return segue(snapshot.id, r.dados, ui);
}

// Follows an execution from an answer {execucao, tela}: events in order, questions answered, polling
// every 250 ms while it runs.
export async function segue(idTela, resposta, ui) {
  let visto = 0;
  let atual = resposta;
  for (;;) {
    const e = atual.execucao;
    for (const ev of e.eventos) {
      if (ev.seq <= visto) continue;
      visto = ev.seq;
      if (ev.tipo === 'mensagem' && ev.lista && ui.inconsistencias) ui.inconsistencias(ev.lista);
      else if (ev.tipo === 'mensagem') await ui.mensagem(ev);
      else if (ev.tipo === 'progresso') ui.progresso(ev, () => cancela(idTela, e.id));
      // A modal child over this screen: its page in a dialog, the screen inert until it closes.
      else if (ev.tipo === 'abrir' && ev.tela && ui.abrir) ui.abrir(ev);
      else if (ev.tipo === 'abrir') await ui.mensagem({ nivel: 'informacao', texto: ev.disponivel ? `Abra a tela ${ev.classe}.` : `A tela ${ev.classe} não está disponível aqui.` });
      else if (ev.tipo === 'falhou') await ui.mensagem({ nivel: 'erro', texto: ev.erro });
      else if (ev.tipo === 'concluida' && ui.concluida) ui.concluida(ev);
    }
    if (e.estado === 'pergunta' && e.pergunta && e.pergunta.seq <= visto) {
      ui.progresso(null);
      // A question answers its button's result; an authorisation also its login and password.
      const resposta = await ui.pergunta(e.pergunta);
      const corpo = typeof resposta === 'object'
        ? { pergunta: e.pergunta.id, resultado: resposta.resultado, dados: resposta.dados }
        : { pergunta: e.pergunta.id, resultado: resposta };
      const r = await pedido('POST', `/api/telas/${idTela}/execucoes/${e.id}/resposta`, corpo);
      if (r.status === 200) { atual = r.dados; continue; }
    }
    if (e.estado === 'concluida' || e.estado === 'falhou') {
      ui.progresso(null);
      ui.tela(atual.tela);
      return atual.tela;
    }
    await espera(250);
    const r = await execucao(idTela, e.id, 0);
    if (r.status !== 200) { ui.progresso(null); ui.erro(r.dados.erro); return atual.tela; }
    atual = r.dados;
  }
}
