#!/usr/bin/python3
"""An OAuth 2 authorization server for the sign-in tests, on Authlib and Flask.

It serves two clients the way the providers do:
  google     a confidential client (client_secret_post) at /o/oauth2/v2/auth
             and /token, issuing an id_token with "email" and "name";
  microsoft  a public client (no secret) at /common/oauth2/v2.0/authorize and
             /common/oauth2/v2.0/token, issuing an id_token with
             "preferred_username" and "name" only, and a new refresh token at
             every refresh (the old one stops working).
Both take only an S256 code challenge and require the verifier at the token
step, and accept only the loopback redirect http://127.0.0.1:<port> whose
token request must repeat it exactly. The authorization step signs in the
test's current user at once (no login page), or denies when told to.

Test controls (JSON bodies):
  POST /_test/user      {"email", "name"}: who signs in next
  POST /_test/deny      {"deny": true|false}
  GET  /_test/requests  the token requests so far, each {"path", "form": [[k, v], ...]}

Run: /usr/bin/python3 oauth_server.py --port N --google ID:SECRET --microsoft ID
with AUTHLIB_INSECURE_TRANSPORT=1 (plain http on 127.0.0.1).
"""

import argparse
import re
import secrets
import time

from authlib.integrations.flask_oauth2 import AuthorizationServer
from authlib.jose import JsonWebKey
from authlib.oauth2.rfc6749 import grants
from authlib.oauth2.rfc6749.errors import InvalidRequestError
from authlib.oauth2.rfc7636 import CodeChallenge
from authlib.oidc.core import UserInfo
from authlib.oidc.core.grants import OpenIDCode
from flask import Flask, jsonify, request

LOOPBACK = re.compile(r"^http://127\.0\.0\.1:[0-9]{1,5}$")

app = Flask(__name__)
app.config["OAUTH2_REFRESH_TOKEN_GENERATOR"] = True
app.config["OAUTH2_TOKEN_EXPIRES_IN"] = {"authorization_code": 3600, "refresh_token": 3600}
KEY = JsonWebKey.generate_key("RSA", 2048, is_private=True)
STATE = {"user": {"email": "ann@example.com", "name": "Ann Example"}, "deny": False}
CODES = {}
TOKENS = {}
TOKEN_REQUESTS = []


class Client:
    def __init__(self, client_id, secret, flavour):
        self.client_id = client_id
        self.secret = secret
        self.flavour = flavour

    def get_client_id(self):
        return self.client_id

    def get_default_redirect_uri(self):
        return None

    def get_allowed_scope(self, scope):
        return scope

    def check_redirect_uri(self, redirect_uri):
        return bool(LOOPBACK.match(redirect_uri or ""))

    def check_client_secret(self, client_secret):
        return bool(self.secret) and secrets.compare_digest(self.secret, client_secret)

    def check_endpoint_auth_method(self, method, endpoint):
        if self.secret:
            return method == "client_secret_post"
        return method == "none"

    def check_response_type(self, response_type):
        return response_type == "code"

    def check_grant_type(self, grant_type):
        return grant_type in ("authorization_code", "refresh_token")


class Code:
    def __init__(self, **fields):
        self.__dict__.update(fields)

    def get_redirect_uri(self):
        return self.redirect_uri

    def get_scope(self):
        return self.scope

    def get_nonce(self):
        return None

    def get_auth_time(self):
        return self.auth_time


class Token:
    def __init__(self, client_id, user, scope, refresh_token):
        self.client_id = client_id
        self.user = user
        self.scope = scope
        self.refresh_token = refresh_token
        self.revoked = False

    def check_client(self, client):
        return client.get_client_id() == self.client_id

    def get_scope(self):
        return self.scope

    def get_expires_in(self):
        return 3600

    def is_expired(self):
        return False

    def is_revoked(self):
        return self.revoked


class S256Only(CodeChallenge):
    """PKCE for every client: Authlib's own check takes "plain" or no
    challenge at the authorization step and asks the verifier only of public
    clients."""

    def validate_code_challenge(self, grant):
        data = grant.request.data
        if not data.get("code_challenge") or data.get("code_challenge_method") != "S256":
            raise InvalidRequestError('An S256 "code_challenge" is required')
        super().validate_code_challenge(grant)

    def validate_code_verifier(self, grant):
        if not grant.request.form.get("code_verifier"):
            raise InvalidRequestError('Missing "code_verifier"')
        super().validate_code_verifier(grant)


class IdToken(OpenIDCode):
    def __init__(self, flavour):
        super().__init__(require_nonce=False)
        self.flavour = flavour

    def exists_nonce(self, nonce, req):
        return False

    def get_jwt_config(self, grant):
        return {"key": KEY, "alg": "RS256", "iss": request.host_url.rstrip("/"), "exp": 3600}

    def generate_user_info(self, user, scope):
        info = UserInfo(sub=user["email"], name=user["name"])
        if self.flavour == "google":
            info["email"] = user["email"]
        else:
            info["preferred_username"] = user["email"]
        return info


class CodeGrant(grants.AuthorizationCodeGrant):
    TOKEN_ENDPOINT_AUTH_METHODS = ["client_secret_post", "none"]

    def save_authorization_code(self, code, req):
        CODES[code] = Code(
            code=code,
            client_id=req.client.get_client_id(),
            redirect_uri=req.redirect_uri,
            scope=req.scope,
            user=req.user,
            code_challenge=req.data.get("code_challenge"),
            code_challenge_method=req.data.get("code_challenge_method"),
            auth_time=int(time.time()),
        )

    def query_authorization_code(self, code, client):
        found = CODES.get(code)
        if found and found.client_id == client.get_client_id():
            return found
        return None

    def delete_authorization_code(self, authorization_code):
        CODES.pop(authorization_code.code, None)

    def authenticate_user(self, authorization_code):
        return authorization_code.user


class RefreshGrant(grants.RefreshTokenGrant):
    TOKEN_ENDPOINT_AUTH_METHODS = ["client_secret_post", "none"]

    def authenticate_refresh_token(self, refresh_token):
        token = TOKENS.get(refresh_token)
        if token and not token.revoked:
            return token
        return None

    def authenticate_user(self, credential):
        return credential.user

    def revoke_old_credential(self, credential):
        # Microsoft rotates refresh tokens; Google keeps the one it gave.
        if CLIENTS_BY_ID[credential.client_id].flavour == "microsoft":
            credential.revoked = True


class RotatingRefreshGrant(RefreshGrant):
    INCLUDE_NEW_REFRESH_TOKEN = True


def save_token(token, req):
    refresh_token = token.get("refresh_token")
    if refresh_token:
        TOKENS[refresh_token] = Token(
            req.client.get_client_id(), req.user, token.get("scope"), refresh_token)


CLIENTS_BY_ID = {}


def query_client(client_id):
    return CLIENTS_BY_ID.get(client_id)


def make_server(flavour):
    server = AuthorizationServer(app, query_client=query_client, save_token=save_token)
    server.register_grant(CodeGrant, [S256Only(required=True), IdToken(flavour)])
    return server


SERVERS = {}


def authorize(flavour):
    server = SERVERS[flavour]
    client = query_client(request.args.get("client_id", ""))
    if client is not None and client.flavour != flavour:
        return "wrong endpoint for this client", 400
    user = None if STATE["deny"] else dict(STATE["user"])
    return server.create_authorization_response(grant_user=user)


def token(flavour):
    TOKEN_REQUESTS.append(
        {"path": request.path, "form": [[k, v] for k, v in request.form.items(multi=True)]})
    client = query_client(request.form.get("client_id", ""))
    if client is not None and client.flavour != flavour:
        return jsonify(error="invalid_client"), 401
    return SERVERS[flavour].create_token_response()


@app.get("/o/oauth2/v2/auth")
def google_authorize():
    return authorize("google")


@app.post("/token")
def google_token():
    return token("google")


@app.get("/common/oauth2/v2.0/authorize")
def microsoft_authorize():
    return authorize("microsoft")


@app.post("/common/oauth2/v2.0/token")
def microsoft_token():
    return token("microsoft")


@app.post("/_test/user")
def set_user():
    STATE["user"] = {"email": request.json["email"], "name": request.json.get("name", "")}
    return jsonify(ok=True)


@app.post("/_test/deny")
def set_deny():
    STATE["deny"] = bool(request.json.get("deny"))
    return jsonify(ok=True)


@app.get("/_test/requests")
def token_requests():
    return jsonify(TOKEN_REQUESTS)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--google", required=True, help="client id:secret")
    parser.add_argument("--microsoft", required=True, help="client id")
    args = parser.parse_args()
    google_id, google_secret = args.google.split(":", 1)
    CLIENTS_BY_ID[google_id] = Client(google_id, google_secret, "google")
    CLIENTS_BY_ID[args.microsoft] = Client(args.microsoft, "", "microsoft")

    google = make_server("google")
    google.register_grant(RefreshGrant)
    microsoft = make_server("microsoft")
    microsoft.register_grant(RotatingRefreshGrant)
    SERVERS["google"] = google
    SERVERS["microsoft"] = microsoft
    app.run(host="127.0.0.1", port=args.port, threaded=False)


if __name__ == "__main__":
    main()
