"""The SMTP peer of the mail tests: an aiosmtpd server on 127.0.0.1 (a free port).

Usage: smtp_peer.py LOG [--cert CERT --key KEY] [--reject ADDRESS]... [--user USER --password PASSWORD]
                     [--auth-clear] [--rate BYTES_PER_SECOND] [--headers]

It prints "READY <port>" once listening, logs every command it is given to LOG (one line each;
a message's lines are written as "LIGNE <length> <text>"), answers 550 to a RCPT TO of a
rejected address, offers STARTTLS when given a certificate, and AUTH PLAIN / LOGIN only once
TLS is on (with --auth-clear, without TLS too: an old server). With --rate it reads what a
client sends at that many bytes a second at most (a slow line), its receive buffer kept small.
With --headers it also parses each message with Python's email package and logs its headers
as that reader sees them ("ENTETE <name>: <value>", encoded words decoded, folds undone) and
every defect it finds ("DEFAUT <defect>"). It runs until SIGTERM.
"""
import argparse
import asyncio
import email
import email.policy
import signal
import socket
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("log")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--reject", action="append", default=[])
    parser.add_argument("--user")
    parser.add_argument("--password")
    parser.add_argument("--auth-clear", action="store_true")
    parser.add_argument("--rate", type=int, default=0)
    parser.add_argument("--headers", action="store_true")
    args = parser.parse_args()
    log = open(args.log, "a", encoding="utf-8", errors="replace", buffering=1)

    def trace(text):
        log.write(text + "\n")

    class Handler:
        async def handle_EHLO(self, server, session, envelope, hostname, responses):
            session.host_name = hostname
            trace("EHLO tls=%d" % (1 if session.ssl else 0))
            return responses

        def handle_STARTTLS(self, server, session, envelope):
            trace("STARTTLS")
            return True

        async def handle_MAIL(self, server, session, envelope, address, mail_options):
            trace("MAIL " + address)
            envelope.mail_from = address
            return "250 OK"

        async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
            if address in args.reject:
                trace("RCPT-REFUSE " + address)
                return "550 No such user here"
            trace("RCPT " + address)
            envelope.rcpt_tos.append(address)
            return "250 OK"

        async def handle_RSET(self, server, session, envelope):
            trace("RSET")
            return "250 OK"

        async def handle_DATA(self, server, session, envelope):
            trace("DATA")
            for line in envelope.original_content.split(b"\r\n")[:-1]:
                text = line.decode("utf-8", "replace")
                trace("LIGNE %d %s" % (len(line), text))
            if args.headers:
                message = email.message_from_bytes(envelope.original_content, policy=email.policy.default)
                for defect in message.defects:
                    trace("DEFAUT %r" % defect)
                for name, value in message.items():
                    trace("ENTETE %s: %s" % (name, value))
                    for defect in getattr(value, "defects", ()):
                        trace("DEFAUT %s %r" % (name, defect))
            trace("FIN")
            return "250 Message accepted"

        async def handle_QUIT(self, server, session, envelope):
            trace("QUIT")
            return "221 Bye"

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword) and auth_data.login.decode() == args.user
              and auth_data.password.decode() == args.password)
        trace("AUTH %s tls=%d %s" % (mechanism, 1 if session.ssl else 0, "ok" if ok else "refused"))
        return AuthResult(success=ok)

    context = None
    if args.cert:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)

    class SlowSMTP(SMTP):
        # Each chunk read holds the reading for the time the rate gives it. The stream reader
        # resumes the transport when its buffer drains: the transport's resume waits its turn.
        def data_received(self, data):
            super().data_received(data)
            transport = self.transport
            if not args.rate or transport is None or transport.is_closing():
                return
            slow = getattr(transport, "slow_state", None)
            if slow is None:
                slow = transport.slow_state = {"until": 0.0, "resume": transport.resume_reading}

                def resume():
                    wait = slow["until"] - loop.time()
                    if wait > 0:
                        loop.call_later(wait, resume)
                    elif not transport.is_closing():
                        slow["resume"]()

                transport.resume_reading = resume
            slow["until"] = max(slow["until"], loop.time()) + len(data) / args.rate
            transport.pause_reading()
            loop.call_later(slow["until"] - loop.time(), transport.resume_reading)

    def factory():
        return SlowSMTP(Handler(), tls_context=context, require_starttls=False,
                        auth_require_tls=not args.auth_clear,
                        authenticator=authenticator if args.user else None, enable_SMTPUTF8=True,
                        hostname="pair.local", loop=loop)

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    if args.rate:
        listener.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 32768)
    listener.bind(("127.0.0.1", 0))
    server = loop.run_until_complete(loop.create_server(factory, sock=listener))
    port = server.sockets[0].getsockname()[1]
    print("READY %d" % port, flush=True)
    stop = asyncio.Event()
    loop.add_signal_handler(signal.SIGTERM, stop.set)
    loop.run_until_complete(stop.wait())
    server.close()
    log.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
